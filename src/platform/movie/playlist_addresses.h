#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace orvale {

// An address as a playlist at `base` means it; fails unless that is an http or https address.
Result<std::string> ResolveAddress(const std::string& base, std::string_view reference);

// The playlist with every address, on a line of its own or in a URI attribute, resolved and then passed through
// `replace`.
Result<std::string> ReplaceAddresses(std::string_view playlist, const std::string& base,
                                     const std::function<Result<std::string>(std::string url)>& replace);

}  // namespace orvale
