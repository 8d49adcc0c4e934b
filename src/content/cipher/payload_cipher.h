#pragma once

#include <string>
#include <string_view>

#include "runtime/core/bytes.h"
#include "runtime/core/result.h"

namespace orvale {

// The cipher of the cloud's forms and replies: AES-128-CBC as Base64 text, under the one key and IV that the
// application shares with the cloud. A plain value, so a background job may take a copy.
class PayloadCipher {
public:
    // Without a key: it enciphers everything to empty text, which the cloud refuses, and deciphers nothing.
    PayloadCipher() = default;
    // Fails unless both have 16 bytes.
    static Result<PayloadCipher> Create(std::string key, std::string iv);

    std::string Encrypt(std::string_view plain) const;
    Result<std::string> Decrypt(std::string_view text) const;
    // Lets go of the text once it is no longer needed, which keeps a large reply to less than twice its size.
    Result<std::string> DecryptConsuming(std::string text) const;
    Result<Bytes> Decrypt_Byte(std::string_view text) const;

private:
    std::string KEY;
    std::string IV;
};

}  // namespace orvale
