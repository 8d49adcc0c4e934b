#pragma once

#include <string>
#include <string_view>

namespace orvale {

// By Unicode's simple case mapping, whatever the locale. Bytes that are not UTF-8 stay as they are.
std::string ToLower(std::string_view text);

}  // namespace orvale
