/*
 * Encodes and decodes message bodies: numbers packed by size, and strings and bytes behind a
 * length of two bytes. The reader gets all its input through Take, which checks the bounds and
 * keeps a failure for good, so the methods above it can go on computing and need no bounds checks
 * of their own. Both classes share the limits and marks below, which must stay the same at both
 * ends of a connection.
 */
#include "platform/lan/payload.h"

#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr std::size_t kStringLimit = 32768;
constexpr std::size_t kBytesLimit = 65536;

// The largest value of each packed length, and the first bytes that announce the longer ones.
constexpr std::uint32_t kOneByteMax = 240;
constexpr std::uint32_t kTwoByteMax = 2287;
constexpr std::uint32_t kThreeByteMax = 67823;
constexpr std::uint32_t kFourByteMax = 16777215;
constexpr std::uint8_t kTwoByteMark = 241;
constexpr std::uint8_t kThreeByteMark = 249;
constexpr std::uint8_t kFourByteMark = 250;
constexpr std::uint8_t kFiveByteMark = 251;

}  // namespace

void PayloadWriter::WritePacked(std::uint32_t value) {
    if (value <= kOneByteMax) {
        data.push_back(value);
    } else if (value <= kTwoByteMax) {
        // The first byte also carries the high part: for 1000, the rest of 760 gives 241 + 2 =
        // 243, then 248. The largest value, 2287, gives 248 and 255, just below the next mark.
        data.push_back(kTwoByteMark + (value - kOneByteMax) / 256);
        data.push_back((value - kOneByteMax) % 256);
    } else if (value <= kThreeByteMax) {
        data.push_back(kThreeByteMark);
        // Counts from 2288, the first value of this form, which becomes 249, 0, 0; 67823 becomes
        // 249, 255, 255.
        data.push_back((value - kTwoByteMax - 1) / 256);
        data.push_back((value - kTwoByteMax - 1) % 256);
    } else if (value <= kFourByteMax) {
        data.push_back(kFourByteMark);
        WriteLittleEndian(value, 3);
    } else {
        data.push_back(kFiveByteMark);
        WriteLittleEndian(value, 4);
    }
}

void PayloadWriter::WriteBool(bool value) {
    data.push_back(value ? 1 : 0);
}

void PayloadWriter::WriteString(std::string_view text) {
    WriteSized(AsBytes(text), kStringLimit);
}

void PayloadWriter::WriteBytes(ByteView bytes) {
    WriteSized(bytes, kBytesLimit);
}

void PayloadWriter::WriteSized(ByteView bytes, std::size_t limit) {
    if (bytes.size() >= limit) {
        Log::Error("A LAN payload value of {} bytes is too long; it must stay below {}", bytes.size(), limit);
        ok = false;
        return;
    }
    // Neither limit exceeds 65536, so a length below it fits two bytes.
    WriteLittleEndian(bytes.size(), 2);
    data.insert(data.end(), bytes.begin(), bytes.end());
}

void PayloadWriter::WriteLittleEndian(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) data.push_back(value >> (8 * i) & 0xFF);
}

std::uint32_t PayloadReader::ReadPacked() {
    const std::uint32_t first = ReadLittleEndian(1);
    std::uint32_t value = first;
    // 252 to 255 begin no form.
    if (first > kFiveByteMark) {
        ok = false;
    } else if (first >= kFourByteMark) {
        value = ReadLittleEndian(first == kFourByteMark ? 3 : 4);
    } else if (first == kThreeByteMark) {
        // Read in a statement of its own, since C++ does not fix which operand of a sum is
        // evaluated first.
        const std::uint32_t high = ReadLittleEndian(1);
        value = kTwoByteMax + 1 + high * 256 + ReadLittleEndian(1);
    } else if (first >= kTwoByteMark) {
        value = kOneByteMax + (first - kTwoByteMark) * 256 + ReadLittleEndian(1);
    }
    // A value that was cut short is partly computed: 241 with nothing after it makes 240 here, and
    // the flag turns that into 0.
    return ok ? value : 0;
}

bool PayloadReader::ReadBool() {
    return ReadLittleEndian(1) != 0;
}

std::string PayloadReader::ReadString() {
    return std::string(AsText(ReadSized(kStringLimit)));
}

Bytes PayloadReader::ReadBytes() {
    const ByteView bytes = ReadSized(kBytesLimit);
    return {bytes.begin(), bytes.end()};
}

ByteView PayloadReader::ReadSized(std::size_t limit) {
    const std::size_t size = ReadLittleEndian(2);
    // A size at the limit fails even if that many bytes are there, and Take then gives an empty
    // view.
    ok = ok && size < limit;
    return Take(size);
}

std::uint32_t PayloadReader::ReadLittleEndian(int size) {
    std::uint32_t value = 0;
    int shift = 0;
    // The bytes are widened to unsigned 32 bits before the shift, so a fourth byte of 0x80 or more
    // does not overflow.
    for (const std::uint32_t byte : Take(size)) value |= byte << std::exchange(shift, shift + 8);
    return value;
}

ByteView PayloadReader::Take(std::size_t size) {
    ok = ok && size <= rest.size();
    if (!ok) return {};
    // Moves `rest` on and cuts the result from its old value. The view still points into the
    // caller's buffer, which is why ReadString and ReadBytes copy it.
    return std::exchange(rest, rest.subspan(size)).first(size);
}

}  // namespace orvale
