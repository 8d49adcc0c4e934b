#include "platform/image/image_codec.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstdlib>

#include "platform/c_handle.h"

namespace orvale {
namespace {

using PngContext = CHandle<spng_ctx, spng_ctx_free>;
using JpegContext = CHandle<void, tjDestroy>;

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";
// Bounds what compressed text and profile chunks may unfold to.
constexpr std::size_t kPngChunkLimit = 64 << 20;

// What a decode may take: the limits of one picture and, where one is given, a share of a budget.
struct Allowance {
    ImageLimits limits;
    const PictureBudget* budget = nullptr;
    PictureBudget::Share share;
};

Result<Bitmap> BlankWithin(Allowance& allowance, std::int64_t width, std::int64_t height) {
    const ImageLimits& limits = allowance.limits;
    if (width < 1 || height < 1 || width > limits.side || height > limits.side || width * height > limits.pixels) {
        return Fail("An image of {} by {} pixels is out of bounds", width, height);
    }
    if (allowance.budget) {
        const auto bytes = static_cast<std::uint64_t>(width * height * static_cast<int>(PixelFormat::Rgba8));
        Result<PictureBudget::Share> share = allowance.budget->Reserve(bytes);
        if (!share) return Fail("{} by {} pixels: {}", width, height, share.Failure().message);
        allowance.share = *std::move(share);
    }
    return Bitmap::Blank(static_cast<int>(width), static_cast<int>(height));
}

Error PngFailure(std::string_view call, int code) {
    return Fail("{}: {}", call, spng_strerror(code));
}

Error JpegFailure(std::string_view call, const JpegContext& context) {
    return Fail("{}: {}", call, tjGetErrorStr2(context.get()));
}

Result<spng_ihdr> ReadPngHeader(const PngContext& context, ByteView file) {
    spng_set_chunk_limits(context.get(), kPngChunkLimit, kPngChunkLimit);
    spng_set_png_buffer(context.get(), file.data(), file.size());
    spng_ihdr header{};
    if (const int code = spng_get_ihdr(context.get(), &header)) return PngFailure("spng_get_ihdr", code);
    return header;
}

Result<Bitmap> DecodePng(ByteView file, Allowance& allowance) {
    const PngContext context(spng_ctx_new(0));
    const Result<spng_ihdr> header = ReadPngHeader(context, file);
    if (!header) return header.Failure();

    auto bitmap = BlankWithin(allowance, header->width, header->height);
    if (!bitmap) return bitmap;
    Bytes& pixels = bitmap->pixels;
    if (const int code =
            spng_decode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return PngFailure("spng_decode_image", code);
    }
    return bitmap;
}

// The library warns of flaws that cameras commonly write, such as stray bytes between markers, and also of a picture
// whose end is missing. Only the latter spoils it.
bool IsHarmlessWarning(const JpegContext& context) {
    const std::string_view message = tjGetErrorStr2(context.get());
    return tjGetErrorCode(context.get()) == TJERR_WARNING && message.find("remature end") == std::string_view::npos;
}

Result<ImageSize> ReadJpegHeader(const JpegContext& context, ByteView file) {
    ImageSize size;
    int subsampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(context.get(), file.data(), file.size(), &size.width, &size.height, &subsampling,
                            &colorSpace) != 0 &&
        !IsHarmlessWarning(context)) {
        return JpegFailure("tjDecompressHeader3", context);
    }
    return size;
}

Result<Bitmap> DecodeJpeg(ByteView file, Allowance& allowance) {
    const JpegContext context(tjInitDecompress());
    const Result<ImageSize> size = ReadJpegHeader(context, file);
    if (!size) return size.Failure();
    const auto [width, height] = *size;

    auto bitmap = BlankWithin(allowance, width, height);
    if (!bitmap) return bitmap;
    if (tjDecompress2(context.get(), file.data(), file.size(), bitmap->pixels.data(), width, 0, height, TJPF_RGBA,
                      TJFLAG_LIMITSCANS) != 0 &&
        !IsHarmlessWarning(context)) {
        return JpegFailure("tjDecompress2", context);
    }
    return bitmap;
}

bool HasPixels(const Bitmap& bitmap) {
    return bitmap.width > 0 && bitmap.height > 0 && bitmap.pixels.size() == bitmap.Stride() * bitmap.height;
}

spng_color_type PngColorType(PixelFormat format) {
    switch (format) {
        case PixelFormat::R8: return SPNG_COLOR_TYPE_GRAYSCALE;
        case PixelFormat::Rg8: return SPNG_COLOR_TYPE_GRAYSCALE_ALPHA;
        case PixelFormat::Rgb8: return SPNG_COLOR_TYPE_TRUECOLOR;
        case PixelFormat::Rgba8: return SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    }
}

TJPF JpegPixelFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::R8: return TJPF_GRAY;
        case PixelFormat::Rg8: return TJPF_UNKNOWN;
        case PixelFormat::Rgb8: return TJPF_RGB;
        case PixelFormat::Rgba8: return TJPF_RGBA;
    }
}

Result<Bitmap> Decode(ByteView file, Allowance& allowance) {
    if (AsText(file).starts_with(kPngSignature)) return DecodePng(file, allowance);
    if (AsText(file).starts_with(kJpegSignature)) return DecodeJpeg(file, allowance);
    return Fail("The image is neither PNG nor JPEG");
}

}  // namespace

Result<ImageSize> ReadImageSize(ByteView file) {
    if (AsText(file).starts_with(kPngSignature)) {
        const Result<spng_ihdr> header = ReadPngHeader(PngContext(spng_ctx_new(0)), file);
        if (!header) return header.Failure();
        return ImageSize{static_cast<int>(header->width), static_cast<int>(header->height)};
    }
    if (AsText(file).starts_with(kJpegSignature)) return ReadJpegHeader(JpegContext(tjInitDecompress()), file);
    return Fail("The image is neither PNG nor JPEG");
}

Result<Bitmap> DecodeImage(ByteView file, ImageLimits limits) {
    Allowance allowance{.limits = limits};
    return Decode(file, allowance);
}

Result<BudgetedImage> DecodeImage(ByteView file, const PictureBudget& budget, ImageLimits limits) {
    Allowance allowance{.limits = limits, .budget = &budget};
    Result<Bitmap> bitmap = Decode(file, allowance);
    if (!bitmap) return bitmap.Failure();
    return BudgetedImage{.bitmap = *std::move(bitmap), .share = std::move(allowance.share)};
}

Result<Bytes> EncodePng(const Bitmap& bitmap) {
    if (!HasPixels(bitmap)) return Fail("There are no pixels to encode");
    const PngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ihdr header{.width = static_cast<std::uint32_t>(bitmap.width),
                     .height = static_cast<std::uint32_t>(bitmap.height),
                     .bit_depth = 8,
                     .color_type = static_cast<std::uint8_t>(PngColorType(bitmap.format))};
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(context.get(), &header);
    int code = spng_encode_image(context.get(), bitmap.pixels.data(), bitmap.pixels.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
    if (code != 0) return PngFailure("spng_encode_image", code);

    std::size_t size = 0;
    const CHandle<std::uint8_t, std::free> file(
        static_cast<std::uint8_t*>(spng_get_png_buffer(context.get(), &size, &code)));
    if (!file) return PngFailure("spng_get_png_buffer", code);
    return Bytes(file.get(), file.get() + size);
}

Result<Bytes> EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (!HasPixels(bitmap)) return Fail("There are no pixels to encode");
    const JpegContext context(tjInitCompress());
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(context.get(), bitmap.pixels.data(), bitmap.width, 0, bitmap.height, JpegPixelFormat(bitmap.format),
                    &buffer, &size, bitmap.format == PixelFormat::R8 ? TJSAMP_GRAY : TJSAMP_420, quality, 0);
    const CHandle<unsigned char, tjFree> file(buffer);
    if (status != 0) return JpegFailure("tjCompress2", context);
    return Bytes(file.get(), file.get() + size);
}

}  // namespace orvale
