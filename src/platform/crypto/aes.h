#pragma once

#include <cstddef>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

// AES in CBC mode with PKCS#7 padding. The key has 16, 24 or 32 bytes and the IV 16; any other size is a failure.
namespace orvale {

inline constexpr std::size_t kAesBlockSize = 16;

Result<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv);
// Also fails on a broken block or bad padding, which is what a wrong key usually gives.
Result<Bytes> AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv);
// The same without a second buffer, for a large text.
Result<> AesCbcDecryptInPlace(Bytes& data, ByteView key, ByteView iv);

}  // namespace orvale
