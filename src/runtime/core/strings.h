#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvale {

bool Contains(std::string_view text, std::string_view piece);

// Keeps empty pieces, so the result is never empty.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view piece, std::string_view replacement);

// Without leading and trailing ASCII white space.
std::string_view Trim(std::string_view text);
std::string_view WithoutByteOrderMark(std::string_view text);

// Lower-cases A to Z only. Names that people write go through ToLower of platform/text/letter_case.h.
std::string ToLowerAscii(std::string_view text);

// Reads the UTF-8 code point at `offset` and moves past it. A malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
// The offset at which the code point before `offset` begins.
std::size_t PreviousCodePoint(std::string_view text, std::size_t offset);
std::size_t CountCodePoints(std::string_view text);

}  // namespace orvale
