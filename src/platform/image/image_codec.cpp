/*
 * Decodes PNG and JPEG pictures to RGBA and encodes bitmaps back. A decode first draws up a Plan
 * from the header, checks it against the limits and, where a budget is given, reserves memory for
 * it; the pixels are allocated after that. The decoders then compare the library's idea of the
 * size with the plan, because the checks and the reservation rest on it. An empty plan means that
 * more of the file is needed, which lets ReadImageFile begin with the head alone. Encoding uses
 * none of this and checks just that the bitmap's buffer fits its size.
 */
#include "platform/image/image_codec.h"

#include <fcntl.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/c_handle.h"
#include "platform/store/file_descriptor.h"
#include "platform/store/files.h"

namespace orvale {
namespace {

using PngContext = CHandle<spng_ctx, spng_ctx_free>;
using JpegContext = CHandle<void, tjDestroy>;

// Just enough leading bytes to choose a decoder; four of them settle the question for both
// formats.
constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";
// Bounds what compressed text and profile chunks may unfold to.
constexpr std::size_t kPngChunkLimit = 64 << 20;
// Enough for the header of nearly every picture; more is read, a few times as much each time, where it is not.
constexpr std::size_t kHeadBytes = 64 << 10;

enum class Format { Png, Jpeg };

// What a decode will take, known from the header before the pixels are allocated.
struct Plan {
    Format format = Format::Png;
    // Sides are 64 bits wide so that products of them, as in CoefficientBytes, do not overflow an
    // int.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The decoder's own large buffers, such as the coefficients that a progressive JPEG keeps for the whole picture.
    std::uint64_t workingBytes = 0;

    // Takes the format's enumerator as its bytes per pixel. Call it once WithinLimits has passed
    // the plan, which bounds the product.
    std::uint64_t PixelBytes() const {
        return static_cast<std::uint64_t>(width * height * static_cast<int>(PixelFormat::Rgba8));
    }
};

// The shares of a budget that a decode holds: the pixels go with the picture, the rest returns once it is decoded.
struct Shares {
    DecodeBudget::Share file;
    DecodeBudget::Share working;
    DecodeBudget::Share pixels;
};

Result<> WithinLimits(const Plan& plan, const ImageLimits& limits) {
    const auto [width, height] = std::pair(plan.width, plan.height);
    // The sides are checked before their product, so the multiplication sees only values within
    // `limits.side`. A side of 0, which a JPEG frame can state, is refused here too.
    if (width < 1 || height < 1 || width > limits.side || height > limits.side || width * height > limits.pixels) {
        return Fail("An image of {} by {} pixels is out of bounds", width, height);
    }
    return {};
}

// `share` changes only on success. On failure the budget's message is passed on with `what` in
// front, which tells the file's charge from the picture's.
Result<> Charge(const DecodeBudget& budget, std::uint64_t bytes, std::string_view what, DecodeBudget::Share& share) {
    Result<DecodeBudget::Share> taken = budget.Reserve(bytes);
    if (!taken) return Fail("{}: {}", what, taken.Failure().message);
    share = *std::move(taken);
    return {};
}

// If the pixels are refused, the working share already taken stays in `shares` and goes back when
// the caller drops them.
Result<> ChargeDecoding(const DecodeBudget& budget, const Plan& plan, Shares& shares) {
    const std::string size = fmt::format("{} by {} pixels", plan.width, plan.height);
    if (auto charged = Charge(budget, plan.workingBytes, size, shares.working); !charged) return charged;
    return Charge(budget, plan.PixelBytes(), size, shares.pixels);
}

Error PngFailure(std::string_view call, int code) {
    return Fail("{}: {}", call, spng_strerror(code));
}

Error JpegFailure(std::string_view call, const JpegContext& context) {
    return Fail("{}: {}", call, tjGetErrorStr2(context.get()));
}

// The context keeps a pointer to `file` instead of a copy, so the bytes must stay in place until
// the last call on that context.
Result<spng_ihdr> ReadPngHeader(const PngContext& context, ByteView file) {
    spng_set_chunk_limits(context.get(), kPngChunkLimit, kPngChunkLimit);
    spng_set_png_buffer(context.get(), file.data(), file.size());
    spng_ihdr header{};
    if (const int code = spng_get_ihdr(context.get(), &header)) return PngFailure("spng_get_ihdr", code);
    return header;
}

Result<std::optional<Plan>> PlanPng(ByteView head, std::uint64_t fileSize) {
    // The header chunk follows the signature at once.
    constexpr std::size_t kHeaderEnd = 33;
    // 33 is 8 bytes of signature, 4 of length, 4 of type, 13 of data and 4 of checksum. A shorter
    // head asks for more only if the file has more; otherwise the library gets it and reports the
    // error.
    if (head.size() < kHeaderEnd && head.size() < fileSize) return std::optional<Plan>();
    const Result<spng_ihdr> header = ReadPngHeader(PngContext(spng_ctx_new(0)), head);
    if (!header) return header.Failure();
    return std::optional(Plan{.format = Format::Png, .width = header->width, .height = header->height});
}

Result<Bitmap> DecodePng(ByteView file, const Plan& plan) {
    const PngContext context(spng_ctx_new(0));
    const Result<spng_ihdr> header = ReadPngHeader(context, file);
    if (!header) return header.Failure();
    // The bitmap is sized, and the budget charged, by the plan, so a header that differs from it
    // must not reach the decoder.
    if (header->width != plan.width || header->height != plan.height) return Fail("The PNG's header has changed");

    Bitmap bitmap = Bitmap::Blank(static_cast<int>(plan.width), static_cast<int>(plan.height));
    Bytes& pixels = bitmap.pixels;
    // Each colour type and depth is converted to 8-bit RGBA; SPNG_DECODE_TRNS also turns a
    // transparency chunk into alpha.
    if (const int code =
            spng_decode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return PngFailure("spng_decode_image", code);
    }
    return bitmap;
}

// The library warns of flaws that cameras commonly write, such as stray bytes between markers, and also of a picture
// whose end is missing. Only the latter spoils it.
bool IsHarmlessWarning(const JpegContext& context) {
    // Leaving off the first letter matches both "Premature end" and "premature end".
    const std::string_view message = tjGetErrorStr2(context.get());
    return tjGetErrorCode(context.get()) == TJERR_WARNING && message.find("remature end") == std::string_view::npos;
}

// The frame of a JPEG, read from its markers up to the first scan.
struct JpegFrame {
    struct Component {
        int horizontal = 0;
        int vertical = 0;
    };
    // 0 until a frame marker is found, which ReadJpegFrame uses to tell whether it has one.
    int marker = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<Component> components;
    // Fewer than the frame's components means that the others follow in later scans.
    int firstScanComponents = 0;

    bool Progressive() const { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }
    // Enough as a comparison because only values that pass IsFrameMarker are stored, and of those
    // 0xC9 and up use arithmetic coding.
    bool Arithmetic() const { return marker >= 0xC9; }
};

// The three values left out lie in the same range but start no frame: 0xC4 and 0xCC define coding
// tables, and 0xC8 is reserved.
bool IsFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Empty when `head` ends before the first scan begins. Bytes between markers are passed over, as the decoder does.
Result<std::optional<JpegFrame>> ReadJpegFrame(ByteView head) {
    JpegFrame frame;
    for (std::size_t at = kJpegSignature.size();;) {
        while (at < head.size() && head[at] != 0xFF) ++at;
        while (at < head.size() && head[at] == 0xFF) ++at;
        if (at >= head.size()) return std::optional<JpegFrame>();
        const int marker = head[at++];
        // These markers stand alone. Reading a length after them would take the next marker's
        // bytes for one.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        if (marker == 0xD9) return Fail("The JPEG ends before its first scan");
        if (at + 2 > head.size()) return std::optional<JpegFrame>();
        // Big-endian, and it counts its own two bytes, so anything below 2 is invalid and 2 means
        // an empty segment.
        const std::size_t length = head[at] << 8 | head[at + 1];
        if (length < 2) return Fail("A JPEG marker has a length of {}", length);
        // Asks for the segment's first byte as well, if it has one. An empty `segment` below thus
        // means a length of 2, not a head that is too short.
        if (at + std::min<std::size_t>(length, 3) > head.size()) return std::optional<JpegFrame>();
        // Clipped to what `head` holds, so a long profile need not be present in full. If it runs
        // past the end, `at` does too, and the next round returns empty.
        const ByteView segment = head.subspan(at + 2, std::min(length, head.size() - at) - 2);
        if (marker == 0xDA) {
            if (segment.empty()) return Fail("The JPEG's first scan is cut short");
            if (frame.marker == 0) return Fail("The JPEG's first scan comes before its frame");
            frame.firstScanComponents = segment[0];
            return std::optional(frame);
        }
        if (IsFrameMarker(marker) && frame.marker == 0) {
            // Unlike other segments, the frame is needed whole; a clipped one asks for a longer
            // head.
            if (segment.size() < length - 2) return std::optional<JpegFrame>();
            // Six bytes hold the precision, height, width and component count, and three more
            // follow for each component.
            if (segment.size() < 6 || segment.size() < 6 + 3 * std::size_t{segment[5]}) {
                return Fail("The JPEG's frame is cut short");
            }
            frame.marker = marker;
            frame.height = segment[1] << 8 | segment[2];
            frame.width = segment[3] << 8 | segment[4];
            for (int index = 0; index < segment[5]; ++index) {
                // The high four bits are the horizontal factor and the low four the vertical: 0x21
                // is 2 by 1.
                const std::uint8_t sampling = segment[6 + 3 * index + 1];
                frame.components.push_back({sampling >> 4, sampling & 15});
            }
        }
        at += length;
    }
}

// The decoder keeps every block's coefficients for the whole picture when the picture comes in several scans: 64
// 16-bit values a block, each component's blocks rounded up to whole groups of its sampling.
std::uint64_t CoefficientBytes(const JpegFrame& frame) {
    // Factors must be at least 1, as PlanJpeg ensures first, since `roundUp` divides by them. For
    // 1920 by 1080 with factors 2 by 2, 1 by 1 and 1 by 1, the first component has 240 by 135
    // blocks, rounded to 240 by 136, and the others 120 by 68 each. That makes 48960 blocks, or
    // 6266880 bytes.
    int widest = 1;
    int tallest = 1;
    for (const JpegFrame::Component& component : frame.components) {
        widest = std::max(widest, component.horizontal);
        tallest = std::max(tallest, component.vertical);
    }
    std::uint64_t bytes = 0;
    for (const auto [horizontal, vertical] : frame.components) {
        const auto roundUp = [](std::int64_t value, std::int64_t step) { return (value + step - 1) / step * step; };
        const std::int64_t across = roundUp(frame.width * horizontal, std::int64_t{widest} * 8) / (widest * 8);
        const std::int64_t down = roundUp(frame.height * vertical, std::int64_t{tallest} * 8) / (tallest * 8);
        bytes += static_cast<std::uint64_t>(roundUp(across, horizontal) * roundUp(down, vertical)) * 64 * 2;
    }
    return bytes;
}

// With Huffman coding every block takes at least one bit, in the scan that brings its first coefficient, so a file much
// shorter than a bit a block cannot hold its picture. Half a bit leaves room for the rounding of the blocks.
std::uint64_t LeastHuffmanBytes(const JpegFrame& frame) {
    // Dividing by 128 gives back the blocks, and by 16 turns half a bit for each into bytes: 48960
    // blocks need 3060 bytes.
    return CoefficientBytes(frame) / (64 * 2) / 16;
}

Result<std::optional<Plan>> PlanJpeg(ByteView head, std::uint64_t fileSize) {
    const Result<std::optional<JpegFrame>> frame = ReadJpegFrame(head);
    if (!frame) return frame.Failure();
    if (!*frame) return std::optional<Plan>();
    const JpegFrame& found = **frame;
    // Must come before LeastHuffmanBytes and CoefficientBytes, which would divide by a factor of
    // 0.
    for (const auto [horizontal, vertical] : found.components) {
        if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4)
            return Fail("A JPEG's sampling is invalid");
    }
    Plan plan{.format = Format::Jpeg, .width = found.width, .height = found.height};
    if (found.components.empty()) return Fail("The JPEG's frame has no components");
    // Arithmetic coding can spend less than a bit on a block, so the bound does not hold for it.
    // The comparison takes the size of the whole file, as `head` may be just its beginning.
    if (!found.Arithmetic() && fileSize < LeastHuffmanBytes(found)) {
        return Fail("A JPEG of {} bytes is too short to hold {} by {} pixels", fileSize, found.width, found.height);
    }
    // A picture that is not progressive can also come in several scans, one component after
    // another, and then needs the same buffers.
    const bool severalScans = found.Progressive() || found.firstScanComponents < std::ssize(found.components);
    if (severalScans) plan.workingBytes = CoefficientBytes(found);
    return std::optional(plan);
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

Result<Bitmap> DecodeJpeg(ByteView file, const Plan& plan) {
    const JpegContext context(tjInitDecompress());
    const Result<ImageSize> size = ReadJpegHeader(context, file);
    if (!size) return size.Failure();
    // The library reads the markers by itself. Should it arrive at another size than
    // ReadJpegFrame, the limits and the budget would have been checked for the wrong picture.
    if (size->width != plan.width || size->height != plan.height) return Fail("The JPEG's frame disagrees with itself");

    Bitmap bitmap = Bitmap::Blank(size->width, size->height);
    // The pitch of 0 means rows without padding. TJFLAG_LIMITSCANS makes the library give up on a
    // progressive file with an unreasonable number of scans, which could take very long for its
    // size.
    if (tjDecompress2(context.get(), file.data(), file.size(), bitmap.pixels.data(), size->width, 0, size->height,
                      TJPF_RGBA, TJFLAG_LIMITSCANS) != 0 &&
        !IsHarmlessWarning(context)) {
        return JpegFailure("tjDecompress2", context);
    }
    return bitmap;
}

// tjCompress2 is not told how long the pixel buffer is, so a buffer shorter than the stated size
// would be read past its end.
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

// JPEG has no two-channel format. TJPF_UNKNOWN makes tjCompress2 refuse its arguments, so
// EncodeJpeg fails for Rg8.
TJPF JpegPixelFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::R8: return TJPF_GRAY;
        case PixelFormat::Rg8: return TJPF_UNKNOWN;
        case PixelFormat::Rgb8: return TJPF_RGB;
        case PixelFormat::Rgba8: return TJPF_RGBA;
    }
}

// Empty when `head`, the first bytes of a file of `fileSize`, ends before the header does.
Result<std::optional<Plan>> PlanDecode(ByteView head, std::uint64_t fileSize, const ImageLimits& limits) {
    // Stands as the answer unless one of the signatures below matches and replaces it.
    Result<std::optional<Plan>> plan = Fail("The image is neither PNG nor JPEG");
    if (head.size() < kPngSignature.size() && head.size() < fileSize) return std::optional<Plan>();
    if (AsText(head).starts_with(kPngSignature)) plan = PlanPng(head, fileSize);
    if (AsText(head).starts_with(kJpegSignature)) plan = PlanJpeg(head, fileSize);
    if (plan && *plan) {
        if (auto within = WithinLimits(**plan, limits); !within) return within.Failure();
    }
    return plan;
}

// With the whole file as the head there is nothing more to read, so an empty plan becomes a
// failure.
Result<Plan> PlanWhole(ByteView file, const ImageLimits& limits) {
    Result<std::optional<Plan>> plan = PlanDecode(file, file.size(), limits);
    if (!plan) return plan.Failure();
    if (!*plan) return Fail("The image ends inside its header");
    return **plan;
}

Result<Bitmap> Decode(ByteView file, const Plan& plan) {
    return plan.format == Format::Png ? DecodePng(file, plan) : DecodeJpeg(file, plan);
}

// The pixels keep their share; the file's and the decoder's return with `shares`.
Result<BudgetedImage> Budgeted(Result<Bitmap> bitmap, Shares& shares) {
    // On failure the pixels' share stays in `shares` and returns with the others.
    if (!bitmap) return bitmap.Failure();
    return BudgetedImage{.bitmap = *std::move(bitmap), .share = std::move(shares.pixels)};
}

// Appends from `file` until `bytes` holds `size` of them, or the file ends.
Result<> ReadUpTo(const FileDescriptor& file, Bytes& bytes, std::size_t size) {
    std::array<std::uint8_t, 65536> buffer;
    while (bytes.size() < size) {
        // Asks for no more than is missing, so `bytes` does not grow past `size` even if the file
        // has grown.
        const auto count = file.Read(std::span(buffer).first(std::min(buffer.size(), size - bytes.size())));
        if (!count) return count.Failure();
        if (*count == 0) return {};
        bytes.insert(bytes.end(), buffer.data(), buffer.data() + *count);
    }
    return {};
}

}  // namespace

// Reports what the header states without applying any ImageLimits, and allocates no pixels.
Result<ImageSize> ReadImageSize(ByteView file) {
    if (AsText(file).starts_with(kPngSignature)) {
        const Result<spng_ihdr> header = ReadPngHeader(PngContext(spng_ctx_new(0)), file);
        if (!header) return header.Failure();
        return ImageSize{static_cast<int>(header->width), static_cast<int>(header->height)};
    }
    if (AsText(file).starts_with(kJpegSignature)) return ReadJpegHeader(JpegContext(tjInitDecompress()), file);
    return Fail("The image is neither PNG nor JPEG");
}

// Checks the limits but charges nothing, so the decoder's working buffers go uncounted here.
Result<Bitmap> DecodeImage(ByteView file, ImageLimits limits) {
    const Result<Plan> plan = PlanWhole(file, limits);
    if (!plan) return plan.Failure();
    return Decode(file, *plan);
}

Result<BudgetedImage> DecodeImage(ByteView file, const DecodeBudget& budget, ImageLimits limits) {
    const Result<Plan> plan = PlanWhole(file, limits);
    if (!plan) return plan.Failure();
    Shares shares;
    // The shares are taken before decoding starts, so a picture that does not fit the budget fails
    // before its pixels are allocated.
    if (auto charged = Charge(budget, file.size(), "The file", shares.file); !charged) return charged.Failure();
    if (auto charged = ChargeDecoding(budget, *plan, shares); !charged) return charged.Failure();
    return Budgeted(Decode(file, *plan), shares);
}

Result<BudgetedImage> ReadImageFile(const std::filesystem::path& path, const DecodeBudget& budget, ImageLimits limits) {
    // Without O_NONBLOCK, a pipe in the place of a file would hold the thread for ever.
    const Result<FileDescriptor> file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK);
    if (!file) return file.Failure();
    const Result<std::uint64_t> size = FileSize(path);
    if (!size) return size.Failure();
    if (*size > kLargestFileInMemory) return Fail("The file is larger than {} bytes", kLargestFileInMemory);
    Shares shares;
    // Charged in full before the buffer is reserved, although at first only the head is read.
    if (auto charged = Charge(budget, *size, "The file", shares.file); !charged) return charged.Failure();

    Bytes bytes;
    bytes.reserve(*size);
    std::optional<Plan> plan;
    // A file of 100 KiB is tried with 64 KiB, then whole. Each round appends to `bytes` and plans
    // again from the start.
    for (std::size_t head = kHeadBytes; !plan; head *= 4) {
        const std::size_t before = bytes.size();
        if (auto read = ReadUpTo(*file, bytes, std::min<std::uint64_t>(head, *size)); !read) return read.Failure();
        Result<std::optional<Plan>> planned = PlanDecode(bytes, *size, limits);
        if (!planned) return planned.Failure();
        plan = *planned;
        // A round that adds nothing means the file has ended, perhaps short of its stated size.
        // Without this check the loop would not end.
        if (!plan && bytes.size() == before) return Fail("The image ends inside its header");
    }
    // The rest of the file is read only once the picture has its share.
    if (auto charged = ChargeDecoding(budget, *plan, shares); !charged) return charged.Failure();
    if (auto read = ReadUpTo(*file, bytes, *size); !read) return read.Failure();
    return Budgeted(Decode(bytes, *plan), shares);
}

Result<Bytes> EncodePng(const Bitmap& bitmap) {
    if (!HasPixels(bitmap)) return Fail("There are no pixels to encode");
    const PngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    spng_ihdr header{.width = static_cast<std::uint32_t>(bitmap.width),
                     .height = static_cast<std::uint32_t>(bitmap.height),
                     .bit_depth = 8,
                     .color_type = static_cast<std::uint8_t>(PngColorType(bitmap.format))};
    // Has to be set before encoding, as spng_get_png_buffer hands out what was collected in
    // memory.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(context.get(), &header);
    // SPNG_FMT_PNG takes the pixels as laid out already in the header's format, so the colour type
    // must match the bitmap's. Finalizing also writes the closing chunk.
    int code = spng_encode_image(context.get(), bitmap.pixels.data(), bitmap.pixels.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
    if (code != 0) return PngFailure("spng_encode_image", code);

    std::size_t size = 0;
    // The library gives this buffer away, allocated with malloc, so freeing the context would not
    // free it.
    const CHandle<std::uint8_t, std::free> file(
        static_cast<std::uint8_t*>(spng_get_png_buffer(context.get(), &size, &code)));
    if (!file) return PngFailure("spng_get_png_buffer", code);
    return Bytes(file.get(), file.get() + size);
}

// `quality` goes to the library as it is, which expects 1 to 100. An alpha channel is lost, as
// JPEG has none.
Result<Bytes> EncodeJpeg(const Bitmap& bitmap, int quality) {
    if (!HasPixels(bitmap)) return Fail("There are no pixels to encode");
    const JpegContext context(tjInitCompress());
    // A null buffer makes the library allocate one of the right size, which must be released with
    // tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(context.get(), bitmap.pixels.data(), bitmap.width, 0, bitmap.height, JpegPixelFormat(bitmap.format),
                    &buffer, &size, bitmap.format == PixelFormat::R8 ? TJSAMP_GRAY : TJSAMP_420, quality, 0);
    // Takes ownership before the status is looked at, so a buffer left by a failed call is
    // released too.
    const CHandle<unsigned char, tjFree> file(buffer);
    if (status != 0) return JpegFailure("tjCompress2", context);
    return Bytes(file.get(), file.get() + size);
}

}  // namespace orvale
