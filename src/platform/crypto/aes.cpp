#include "platform/crypto/aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>

#include "platform/c_handle.h"

namespace orvale {
namespace {

// The values are OpenSSL's.
enum class Direction { Decrypt = 0, Encrypt = 1 };

const EVP_CIPHER* CipherFor(ByteView key) {
    switch (key.size()) {
        case 16: return EVP_aes_128_cbc();
        case 24: return EVP_aes_192_cbc();
        case 32: return EVP_aes_256_cbc();
        default: return nullptr;
    }
}

// Into `output`, which has room for a block more than the input. Deciphering in one pass never writes more than it has
// read, so there `output` may be the input itself.
Result<std::size_t> Transform(Direction direction, ByteView input, std::uint8_t* output, ByteView key, ByteView iv) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (!cipher) return Fail("AES: the key has {} bytes, not 16, 24 or 32", key.size());
    if (iv.size() != kAesBlockSize) return Fail("AES: the IV has {} bytes, not 16", iv.size());
    if (input.size() > std::numeric_limits<int>::max() - kAesBlockSize) return Fail("AES: the input is too large");

    const CHandle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    int bodySize = 0;
    int tailSize = 0;
    const bool done =
        context &&
        EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), static_cast<int>(direction)) &&
        EVP_CipherUpdate(context.get(), output, &bodySize, input.data(), static_cast<int>(input.size())) &&
        EVP_CipherFinal_ex(context.get(), output + bodySize, &tailSize);
    if (!done) {
        // An error left in the thread's queue would be taken for that of its next TLS call.
        ERR_clear_error();
        return Fail("AES: the length or the padding is wrong");
    }
    return static_cast<std::size_t>(bodySize + tailSize);
}

Result<Bytes> Transformed(Direction direction, ByteView input, ByteView key, ByteView iv) {
    Bytes output(input.size() + kAesBlockSize);
    const Result<std::size_t> size = Transform(direction, input, output.data(), key, iv);
    if (!size) return size.Failure();
    output.resize(*size);
    return output;
}

}  // namespace

Result<Bytes> AesCbcEncrypt(ByteView plain, ByteView key, ByteView iv) {
    return Transformed(Direction::Encrypt, plain, key, iv);
}

Result<Bytes> AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
    return Transformed(Direction::Decrypt, cipher, key, iv);
}

Result<> AesCbcDecryptInPlace(Bytes& data, ByteView key, ByteView iv) {
    const Result<std::size_t> plain = Transform(Direction::Decrypt, data, data.data(), key, iv);
    if (!plain) return plain.Failure();
    data.resize(*plain);
    return {};
}

}  // namespace orvale
