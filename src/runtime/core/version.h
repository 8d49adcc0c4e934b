#pragma once

#include <string_view>

namespace orvale {

// The release that this build belongs to, such as "1.0.0".
std::string_view Version();

}  // namespace orvale
