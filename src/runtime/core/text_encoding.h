#pragma once

#include <string>
#include <string_view>

namespace orvale {

// A file's text as UTF-8 without a byte-order mark. A mark selects UTF-16 or UTF-32 in either byte order, whose
// malformed units read as U+FFFD; anything else is taken for UTF-8.
std::string DecodeText(std::string_view bytes);

}  // namespace orvale
