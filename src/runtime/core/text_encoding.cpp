/*
 * Turns bytes into UTF-8 in two stages. The mark at the front picks a row of the table, and the
 * bytes after it are grouped into units of the mark's length. Then surrogate pairs are joined and
 * each code point is written out. Bytes without a wide mark are copied as they are, less a UTF-8
 * mark, and their validity is not checked.
 */
#include "runtime/core/text_encoding.h"

#include <algorithm>
#include <array>
#include <bit>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

using namespace std::string_view_literals;

struct WideEncoding {
    // As long as one code unit.
    std::string_view mark;
    std::endian order;
};

// The mark of little-endian UTF-32 begins with that of UTF-16, and so comes first.
constexpr auto kWideEncodings = std::to_array<WideEncoding>({{"\xFF\xFE\0\0"sv, std::endian::little},
                                                             {"\0\0\xFE\xFF"sv, std::endian::big},
                                                             {"\xFF\xFE"sv, std::endian::little},
                                                             {"\xFE\xFF"sv, std::endian::big}});

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsAmong(char32_t surrogates, char32_t unit) {
    return unit >= surrogates && unit < surrogates + kSurrogateCount;
}

std::u32string CodeUnits(std::string_view bytes, const WideEncoding& encoding) {
    const std::size_t width = encoding.mark.size();
    std::u32string units;
    for (; bytes.size() >= width; bytes.remove_prefix(width)) {
        char32_t unit = 0;
        for (std::size_t index = 0; index < width; ++index) {
            // Takes the most significant byte first in either order: little-endian 41 00 is read
            // from index 1, then 0, and gives 0x41.
            const char byte = bytes[encoding.order == std::endian::big ? index : width - 1 - index];
            unit = unit << 8 | static_cast<unsigned char>(byte);
        }
        units += unit;
    }
    // Trailing bytes that do not fill a unit become one replacement character.
    if (!bytes.empty()) units += kReplacement;
    return units;
}

void AppendUtf8(std::string& text, char32_t code) {
    // Lone surrogates, and the larger values that a UTF-32 unit can hold, have no valid UTF-8
    // form.
    if (code > kLastCodePoint || IsAmong(kHighSurrogates, code) || IsAmong(kLowSurrogates, code)) code = kReplacement;
    constexpr std::array<char32_t, 4> kLeads = {0, 0xC0, 0xE0, 0xF0};
    // The number of bytes after the first, which also picks the lead's prefix. 0x20AC needs two:
    // 0xE0 | 0x2 gives E2, then come 82 and AC.
    int trailing = (code >= 0x80) + (code >= 0x800) + (code >= kFirstSupplementary);
    text += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
    while (trailing-- > 0) text += static_cast<char>(0x80 | (code >> 6 * trailing & 0x3F));
}

}  // namespace

std::string DecodeText(std::string_view bytes) {
    const auto encoding =
        std::ranges::find_if(kWideEncodings, [&](const WideEncoding& wide) { return bytes.starts_with(wide.mark); });
    if (encoding == kWideEncodings.end()) return std::string(WithoutByteOrderMark(bytes));

    const std::u32string units = CodeUnits(bytes.substr(encoding->mark.size()), *encoding);
    std::string text;
    for (std::size_t index = 0; index < units.size(); ++index) {
        char32_t code = units[index];
        // A high surrogate without a low one after it stays as it is here, and AppendUtf8 replaces
        // it.
        if (IsAmong(kHighSurrogates, code) && index + 1 < units.size() && IsAmong(kLowSurrogates, units[index + 1])) {
            // The increment also skips the low unit. D83D DE00 gives 0x10000 + 0x3D * 0x400 +
            // 0x200 = 0x1F600.
            code = kFirstSupplementary + (code - kHighSurrogates) * kSurrogateCount + (units[++index] - kLowSurrogates);
        }
        AppendUtf8(text, code);
    }
    return text;
}

}  // namespace orvale
