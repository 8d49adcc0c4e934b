#include "sharing/pictures/split_and_combine.h"

#include <algorithm>

#include "platform/crypto/deflate.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr int kBestQuality = 100;

Result<Bytes> Jpeg(const Bitmap& picture, int quality) {
    return quality > 0 ? EncodeJpeg(picture, std::min(quality, kBestQuality)) : EncodeJpeg(picture);
}

}  // namespace

Result<SplitAndCombine::Encoded> SplitAndCombine::Texture2dToByteArrays(const Bitmap& picture,
                                                                        std::size_t byteSplitCount, AlphaChannel alpha,
                                                                        int quality) {
    const Result<Bytes> file = alpha == AlphaChannel::Keep ? EncodePng(picture) : Jpeg(picture, quality);
    if (!file) return file.Failure();

    Encoded encoded{.pieces = SplitByteArray(Serialize(*file), byteSplitCount)};
    if (quality > 0) {
        const std::size_t size = alpha == AlphaChannel::Keep ? Jpeg(picture, quality).ValueOr({}).size() : file->size();
        encoded.jpegSize = static_cast<int>(size);
    }
    return encoded;
}

Bytes SplitAndCombine::Serialize(ByteView bytes) {
    return Deflate(bytes);
}

std::vector<Bytes> SplitAndCombine::SplitByteArray(ByteView bytes, std::size_t byteSplitCount) {
    ORVALE_ASSERT(byteSplitCount > 0);
    std::vector<Bytes> pieces;
    while (!bytes.empty()) {
        const ByteView piece = bytes.first(std::min(byteSplitCount, bytes.size()));
        pieces.emplace_back(piece.begin(), piece.end());
        bytes = bytes.subspan(piece.size());
    }
    return pieces;
}

Result<SplitAndCombine::Decoded> SplitAndCombine::LoadByteArrays(std::span<const Bytes> byteArrays) {
    Result<Bytes> file = CombineByteArrays(byteArrays);
    if (!file) return file.Failure();
    Result<Bitmap> picture = DecodeImage(*file, kPictureLimits);
    if (!picture) return picture.Failure();
    return Decoded{std::move(*file), std::move(*picture)};
}

Result<Bytes> SplitAndCombine::CombineByteArrays(std::span<const Bytes> byteArrays) {
    Bytes joined;
    for (const Bytes& piece : byteArrays) joined.insert(joined.end(), piece.begin(), piece.end());
    return Deserialize(joined);
}

Result<Bytes> SplitAndCombine::Deserialize(ByteView bytes) {
    return Inflate(bytes, kMaxInflatedSize);
}

}  // namespace orvale::inline Brookvane::inline Network
