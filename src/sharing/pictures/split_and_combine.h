#pragma once

#include <span>
#include <vector>

#include "platform/image/image_codec.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// A picture with alpha travels as PNG, any other as JPEG.
enum class AlphaChannel { Drop, Keep };

// The picture codec: JPEG or PNG, then raw DEFLATE, then pieces; and the way back. The fields belong to the world; the
// functions touch neither, and are meant for background jobs.
struct SplitAndCombine {
    // What a peer may make this side hold. Anything beyond is a damaged picture.
    static constexpr int kMaxPieces = 1024;
    static constexpr std::size_t kMaxCompressedSize = 8 << 20;
    static constexpr std::size_t kMaxInflatedSize = 16 << 20;
    static constexpr ImageLimits kPictureLimits{.side = 4096, .pixels = std::int64_t{4096} * 2304};

    struct Encoded {
        std::vector<Bytes> pieces;
        // Of the picture as a JPEG; 0 unless a quality was asked for.
        int jpegSize = 0;
    };
    struct Decoded {
        // The JPEG or PNG.
        Bytes bytes;
        Bitmap picture;
    };

    static SplitAndCombine& Get() { return State<SplitAndCombine>(); }

    // A quality of 0 or less is the encoder's default, and one above 100 its best.
    static Result<Encoded> Texture2dToByteArrays(const Bitmap& picture, std::size_t byteSplitCount, AlphaChannel alpha,
                                                 int quality);
    static Bytes Serialize(ByteView bytes);
    static std::vector<Bytes> SplitByteArray(ByteView bytes, std::size_t byteSplitCount);

    static Result<Decoded> LoadByteArrays(std::span<const Bytes> byteArrays);
    static Result<Bytes> CombineByteArrays(std::span<const Bytes> byteArrays);
    static Result<Bytes> Deserialize(ByteView bytes);

    // The quality of the next picture that is sent.
    int changeQualityEncodeToJPG = 0;
    // The size of the last JPEG that was made with a quality above 0.
    int forEncodeToJPG = 0;
};

}  // namespace orvale::inline Brookvane::inline Network
