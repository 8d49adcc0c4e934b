#pragma once

#include <string>
#include <string_view>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

// The standard alphabet, padded with "=", without line breaks.
namespace orvale {

std::string EncodeBase64(ByteView bytes);
// Skips white space; fails on any other foreign character and on missing or misplaced padding.
Result<Bytes> DecodeBase64(std::string_view text);

}  // namespace orvale
