/*
 * Stretches a password into a 32-byte secret and derives every proof, name and signing key from
 * it. Derive fills the bytes once; Subkey then runs HMAC over a purpose under them, and Prove,
 * PublicKey and Sign start from its result and wipe that as soon as it has been used. Name is a
 * Prove over an empty message. Subkey asserts that the key is present, so an empty key may be
 * copied and compared but not used. VerifySignature and SameDigest need no AccountKey.
 */
#include "platform/crypto/account_key.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <memory>
#include <string>

#include "runtime/core/contract.h"

namespace orvale {
namespace {

// Changing this or the label gives another key for the same password, so devices that differ in
// either no longer agree.
constexpr int kIterations = 100'000;
constexpr std::string_view kSaltLabel = "orvale classroom key\n";

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyDeleter>;
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextDeleter>;

// HMAC writes straight into the digest, whose 32 bytes are exactly what SHA-256 gives; the
// assertion holds the two sizes together.
AccountKey::Digest Hmac(ByteView key, ByteView message) {
    AccountKey::Digest digest{};
    unsigned int size = 0;
    const unsigned char* made = HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(),
                                     message.size(), digest.data(), &size);
    ORVALE_ASSERT(made != nullptr && size == digest.size());
    return digest;
}

// Changes only A to Z, whatever the locale, and leaves the bytes of other letters alone: "Anna"
// and "ANNA" both give "anna", and so the same salt.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

}  // namespace

AccountKey& AccountKey::operator=(const AccountKey& other) {
    if (this != &other) {
        bytes = other.bytes;
        present = other.present;
    }
    return *this;
}

// A plain memset on memory that is about to end may be optimised away; OPENSSL_cleanse is not.
AccountKey::~AccountKey() {
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

AccountKey AccountKey::Derive(std::string_view account, std::string_view password) {
    AccountKey key;
    // The key stays without `present`, so Empty() tells the caller, and Subkey would assert.
    if (password.empty()) return key;
    const std::string salt = std::string(kSaltLabel) + Lower(account);
    const int derived = PKCS5_PBKDF2_HMAC(
        password.data(), static_cast<int>(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
        static_cast<int>(salt.size()), kIterations, EVP_sha256(), static_cast<int>(key.bytes.size()), key.bytes.data());
    ORVALE_ASSERT(derived == 1);
    key.present = true;
    return key;
}

std::array<std::uint8_t, AccountKey::kSize> AccountKey::Subkey(std::string_view purpose) const {
    ORVALE_ASSERT(present);
    return Hmac(bytes, AsBytes(purpose));
}

AccountKey::Digest AccountKey::Prove(std::string_view purpose, ByteView message) const {
    auto subkey = Subkey(purpose);
    const Digest proof = Hmac(subkey, message);
    OPENSSL_cleanse(subkey.data(), subkey.size());
    return proof;
}

AccountKey::Digest AccountKey::Name(std::string_view purpose) const {
    // The prefix keeps Name("room") apart from Prove("room", {}), which would otherwise be the
    // same value.
    return Prove(std::string("name:") + std::string(purpose), {});
}

Bytes AccountKey::PublicKey(std::string_view purpose) const {
    // Sign must build its seed from the same prefix and purpose, or its signatures would not
    // verify under this public key.
    auto seed = Subkey(std::string("sign:") + std::string(purpose));
    const Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
    // OpenSSL has its own copy of the seed by now, so this one is wiped before the assertion can
    // end the function.
    OPENSSL_cleanse(seed.data(), seed.size());
    ORVALE_ASSERT(key != nullptr);
    Bytes publicKey(32);
    std::size_t size = publicKey.size();
    const int got = EVP_PKEY_get_raw_public_key(key.get(), publicKey.data(), &size);
    ORVALE_ASSERT(got == 1 && size == publicKey.size());
    return publicKey;
}

Bytes AccountKey::Sign(std::string_view purpose, ByteView message) const {
    auto seed = Subkey(std::string("sign:") + std::string(purpose));
    const Pkey key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
    OPENSSL_cleanse(seed.data(), seed.size());
    ORVALE_ASSERT(key != nullptr);
    const MdContext context(EVP_MD_CTX_new());
    ORVALE_ASSERT(context != nullptr);
    // No digest is named because Ed25519 does its own hashing; it also takes the whole message in
    // one call, hence no update step.
    ORVALE_ASSERT(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1);
    Bytes signature(64);
    std::size_t size = signature.size();
    ORVALE_ASSERT(EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()) == 1);
    signature.resize(size);
    return signature;
}

bool VerifySignature(ByteView publicKey, ByteView message, ByteView signature) {
    // Wrong sizes, like every later failure here, give false where Sign would assert, since the
    // key and the signature come from the caller.
    if (publicKey.size() != 32 || signature.size() != 64) return false;
    const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()));
    if (!key) return false;
    const MdContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // An error can come back as a negative number, which would count as true without the
    // comparison with 1.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

bool AccountKey::operator==(const AccountKey& other) const {
    // Two empty keys are equal: neither is present and both hold only zeros.
    return present == other.present && SameDigest(bytes, other.bytes);
}

bool SameDigest(ByteView left, ByteView right) {
    // The sizes are compared first because CRYPTO_memcmp reads the same count from both sides.
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace orvale
