#pragma once

#include <string>
#include <string_view>

#include "content/cipher/payload_cipher.h"

// The world's payload cipher.
namespace orvale::Crypto {

// Called once at start-up, with the configured key and IV.
void Configure(PayloadCipher cipher);
const PayloadCipher& Cipher();

inline std::string Encrypt(std::string_view plain) {
    return Cipher().Encrypt(plain);
}

inline Result<std::string> Decrypt(std::string_view text) {
    return Cipher().Decrypt(text);
}

inline Result<Bytes> Decrypt_Byte(std::string_view text) {
    return Cipher().Decrypt_Byte(text);
}

}  // namespace orvale::Crypto
