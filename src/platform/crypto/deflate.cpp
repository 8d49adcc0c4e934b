/*
 * Packs and unpacks raw DEFLATE data with zlib. Deflate does it in one call, into a buffer sized
 * for the worst case; Inflate cannot know the size beforehand, so it goes chunk by chunk and
 * checks the limit as it grows. In both, an owner ends the stream on every way out once it has
 * been started.
 */
#include "platform/crypto/deflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>

#include "platform/c_handle.h"

namespace orvale {
namespace {

// A negative window size asks zlib for a stream without header and checksum.
constexpr int kRawWindowBits = -MAX_WBITS;
// deflateInit2 has to be told; 8 is zlib's own default.
constexpr int kMemoryLevel = 8;
constexpr std::size_t kLargestInput = std::numeric_limits<int>::max();

// Borrows the input, which must outlive the stream. The members left out are zero, which makes
// zlib use its default allocator.
z_stream StreamOver(ByteView input) {
    return {.next_in = input.data(), .avail_in = static_cast<uInt>(input.size())};
}

}  // namespace

Bytes Deflate(ByteView bytes) {
    ORVALE_ASSERT(bytes.size() <= kLargestInput);
    z_stream stream = StreamOver(bytes);
    const int started =
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    ORVALE_ASSERT(started == Z_OK);
    const CHandle<z_stream, deflateEnd> owner(&stream);

    // The bound depends on the stream's settings, so it is asked for after deflateInit2. With that
    // much room a single Z_FINISH reaches the end.
    Bytes compressed(deflateBound(&stream, bytes.size()));
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    const int status = deflate(&stream, Z_FINISH);
    ORVALE_ASSERT(status == Z_STREAM_END);
    compressed.resize(stream.total_out);
    return compressed;
}

Result<Bytes> Inflate(ByteView compressed, std::size_t sizeLimit) {
    if (compressed.size() > kLargestInput) return Fail("inflate: the input is too large");
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) return Fail("inflateInit2 failed");
    const CHandle<z_stream, inflateEnd> owner(&stream);

    Bytes bytes;
    std::array<std::uint8_t, 32768> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        // A cut stream ends here too: with no input left, inflate makes no progress and returns
        // Z_BUF_ERROR.
        if (status != Z_OK && status != Z_STREAM_END) return Fail("inflate: the stream is corrupt or cut");
        // Checked before the chunk is kept: with a limit of 40000, the first 32768 bytes pass, and
        // a second full chunk makes 65536 and fails.
        if (stream.total_out > sizeLimit) return Fail("inflate: the stream holds more than {} bytes", sizeLimit);
        bytes.insert(bytes.end(), chunk.data(), stream.next_out);
    }
    return bytes;
}

}  // namespace orvale
