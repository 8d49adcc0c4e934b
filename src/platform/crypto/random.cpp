/*
 * Draws bytes from OpenSSL's generator and can print them as hex; a failed draw breaks the
 * contract, so callers get no error to handle.
 */
#include "platform/crypto/random.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include "runtime/core/contract.h"

namespace orvale {

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    const int generated = RAND_bytes_ex(nullptr, bytes.data(), count, 0);
    ORVALE_ASSERT(generated == 1);
    return bytes;
}

std::string RandomHex(std::size_t byteCount) {
    return fmt::format("{:02x}", fmt::join(RandomBytes(byteCount), ""));
}

}  // namespace orvale
