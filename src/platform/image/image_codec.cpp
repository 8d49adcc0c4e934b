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

Result<Bitmap> BlankWithin(ImageLimits limits, std::int64_t width, std::int64_t height) {
    if (width < 1 || height < 1 || width > limits.side || height > limits.side || width * height > limits.pixels) {
        return Fail("An image of {} by {} pixels is out of bounds", width, height);
    }
    return Bitmap::Blank(static_cast<int>(width), static_cast<int>(height));
}

Error PngFailure(std::string_view call, int code) {
    return Fail("{}: {}", call, spng_strerror(code));
}

Error JpegFailure(std::string_view call, const JpegContext& context) {
    return Fail("{}: {}", call, tjGetErrorStr2(context.get()));
}

Result<Bitmap> DecodePng(ByteView file, ImageLimits limits) {
    const PngContext context(spng_ctx_new(0));
    spng_set_chunk_limits(context.get(), kPngChunkLimit, kPngChunkLimit);
    spng_set_png_buffer(context.get(), file.data(), file.size());
    spng_ihdr header{};
    if (const int code = spng_get_ihdr(context.get(), &header)) return PngFailure("spng_get_ihdr", code);

    auto bitmap = BlankWithin(limits, header.width, header.height);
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

Result<Bitmap> DecodeJpeg(ByteView file, ImageLimits limits) {
    const JpegContext context(tjInitDecompress());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(context.get(), file.data(), file.size(), &width, &height, &subsampling, &colorSpace) != 0 &&
        !IsHarmlessWarning(context)) {
        return JpegFailure("tjDecompressHeader3", context);
    }

    auto bitmap = BlankWithin(limits, width, height);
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

}  // namespace

Result<Bitmap> DecodeImage(ByteView file, ImageLimits limits) {
    if (AsText(file).starts_with(kPngSignature)) return DecodePng(file, limits);
    if (AsText(file).starts_with(kJpegSignature)) return DecodeJpeg(file, limits);
    return Fail("The image is neither PNG nor JPEG");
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
