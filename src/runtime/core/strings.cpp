/*
 * Searches, splits, joins and trims text, and steps through UTF-8 by byte offset. ReplaceAll is a
 * Split on the old piece followed by a Join with the new one, so adjacent matches survive as empty
 * pieces. The code point functions share one test for continuation bytes, and counting repeats the
 * forward step until the text ends.
 */
#include "runtime/core/strings.h"

#include <fmt/format.h>

#include <bit>

#include "runtime/core/contract.h"

namespace orvale {
namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at 0 and remove nothing, so the loop would never end.
    ORVALE_ASSERT(!separator.empty());
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        // Once no separator is left, end is npos and substr takes all the rest: "a,,b" gives "a",
        // "" and "b".
        pieces.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + separator.size());
    }
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view piece, std::string_view replacement) {
    // Split does not accept an empty piece, so that case returns the text unchanged.
    return piece.empty() ? std::string(text) : Join(Split(text, piece), replacement);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

// Needs an offset below text.size(), as the lead byte is read unchecked. Each call consumes at
// least that byte, which lets the loop in CountCodePoints end.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[offset++]);
    // The number of leading one bits is the length of the sequence: 0xE2 gives 3. ASCII gives 0, a
    // stray continuation byte 1.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return kReplacement;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it.
        if (offset == text.size() || !IsContinuation(text[offset])) return kReplacement;
        code = code << 6 | (text[offset++] & 0x3F);
    }
    return code;
}

std::size_t PreviousCodePoint(std::string_view text, std::size_t offset) {
    while (offset > 0) {
        if (!IsContinuation(text[--offset])) break;
    }
    return offset;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) NextCodePoint(text, offset);
    return count;
}

}  // namespace orvale
