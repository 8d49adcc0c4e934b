#pragma once

#include <cstddef>
#include <string>

#include "runtime/core/bytes.h"

// Randomness that is fit for keys.
namespace orvale {

Bytes RandomBytes(std::size_t count);
// Two lower-case digits for each byte.
std::string RandomHex(std::size_t byteCount);

}  // namespace orvale
