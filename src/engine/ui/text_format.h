#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvale::inline BV::inline Tessaryn {

// Replaces "{0}", "{1:f2}" and the like with the value of that index; "{{" and "}}" stand for one brace. A format is
// f, n, p, e or g with an optional precision, or a mask of 0 # . and , among other characters. A placeholder without a
// value, an unknown format and a stray brace stay as they are written.
std::string FormatText(std::string_view text, std::span<const float> values);

}  // namespace orvale::inline BV::inline Tessaryn
