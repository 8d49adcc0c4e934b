/*
 * Turns text into the Base64 of its AES-CBC cipher and back, under a key and IV whose lengths
 * Create checks. Deciphering decodes the Base64 into a buffer and works within that buffer, so the
 * plain bytes need no second one until they are copied into a string. A failure of either step is
 * passed on to the caller, whereas a failed encipherment shows only as empty text.
 */
#include "content/cipher/payload_cipher.h"

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"

namespace orvale {

Result<PayloadCipher> PayloadCipher::Create(std::string key, std::string iv) {
    if (key.size() != kAesBlockSize) return Fail("the cipher's key must have {} characters", kAesBlockSize);
    if (iv.size() != kAesBlockSize) return Fail("the cipher's IV must have {} characters", kAesBlockSize);
    PayloadCipher cipher;
    cipher.KEY = std::move(key);
    cipher.IV = std::move(iv);
    return cipher;
}

std::string PayloadCipher::Encrypt(std::string_view plain) const {
    const Result<Bytes> cipher = AesCbcEncrypt(AsBytes(plain), AsBytes(KEY), AsBytes(IV));
    return cipher ? EncodeBase64(*cipher) : std::string();
}

Result<std::string> PayloadCipher::Decrypt(std::string_view text) const {
    const Result<Bytes> plain = Decrypt_Byte(text);
    if (!plain) return plain.Failure();
    return std::string(AsText(*plain));
}

Result<std::string> PayloadCipher::DecryptConsuming(std::string text) const {
    Result<Bytes> plain = DecodeBase64(text);
    // Swapping with an empty temporary frees the storage at once, where clear() may keep the
    // capacity. It has to follow the decoding, which still reads the text.
    std::string().swap(text);
    if (!plain) return plain.Failure();
    if (Result<> deciphered = AesCbcDecryptInPlace(*plain, AsBytes(KEY), AsBytes(IV)); !deciphered) {
        return deciphered.Failure();
    }
    return std::string(AsText(*plain));
}

Result<Bytes> PayloadCipher::Decrypt_Byte(std::string_view text) const {
    Result<Bytes> plain = DecodeBase64(text);
    if (!plain) return plain.Failure();
    if (Result<> deciphered = AesCbcDecryptInPlace(*plain, AsBytes(KEY), AsBytes(IV)); !deciphered) {
        return deciphered.Failure();
    }
    return plain;
}

}  // namespace orvale
