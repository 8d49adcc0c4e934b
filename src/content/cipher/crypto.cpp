/*
 * Holds the world's one payload cipher as shared state: Configure replaces it, Cipher lends it
 * out.
 */
#include "content/cipher/crypto.h"

#include "runtime/scene/world.h"

namespace orvale::Crypto {

void Configure(PayloadCipher cipher) {
    State<PayloadCipher>() = std::move(cipher);
}

const PayloadCipher& Cipher() {
    return State<PayloadCipher>();
}

}  // namespace orvale::Crypto
