#pragma once

#include <string_view>

namespace orvale {

// True for JSON nested deeply enough to overflow the stack of whoever walks it. ParseJson refuses such text; this is
// for text that another parser is to read.
bool NestsTooDeeply(std::string_view text);

}  // namespace orvale
