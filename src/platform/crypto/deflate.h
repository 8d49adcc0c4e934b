#pragma once

#include <cstddef>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

// Raw DEFLATE (RFC 1951): no header and no checksum.
namespace orvale {

Bytes Deflate(ByteView bytes);
// Fails on a corrupt or cut stream, and on one that would grow beyond `sizeLimit` bytes.
Result<Bytes> Inflate(ByteView compressed, std::size_t sizeLimit);

}  // namespace orvale
