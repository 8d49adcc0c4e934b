#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/core/bytes.h"

// A key derived from an account's credential, which every member of the account's classroom holds and no outsider
// does. It lives in memory only: it has no text form, is wiped when it ends, and leaves the device only as a public key
// that a server can verify signatures with. Anything computed from it and public data alone lets whoever collects it
// test password guesses offline, so two devices prove it to each other through a password-authenticated key exchange,
// never by sending such a value.
namespace orvale {

class AccountKey {
public:
    static constexpr std::size_t kSize = 32;
    using Digest = std::array<std::uint8_t, 32>;

    AccountKey() = default;
    AccountKey(const AccountKey& other) = default;
    AccountKey& operator=(const AccountKey& other);
    ~AccountKey();

    // PBKDF2-HMAC-SHA256 over the password, salted with the account name in lower case. Slow on purpose (about 50 ms),
    // so derive it once, at sign-in. An empty password gives an empty key.
    static AccountKey Derive(std::string_view account, std::string_view password);

    bool Empty() const { return !present; }
    // In time that does not depend on where the two keys first differ.
    bool operator==(const AccountKey& other) const;

    // HMAC-SHA256 under a sub-key for `purpose`, so that a proof made for one use is worthless in another.
    Digest Prove(std::string_view purpose, ByteView message) const;
    // A stable public name for `purpose` that reveals nothing about the key: a room's name on the server, say.
    Digest Name(std::string_view purpose) const;

    // Ed25519, with a private key seeded from the key and `purpose`.
    Bytes PublicKey(std::string_view purpose) const;
    Bytes Sign(std::string_view purpose, ByteView message) const;

private:
    std::array<std::uint8_t, kSize> Subkey(std::string_view purpose) const;

    std::array<std::uint8_t, kSize> bytes{};
    bool present = false;
};

// Checks an Ed25519 signature; false for a malformed key or signature too.
bool VerifySignature(ByteView publicKey, ByteView message, ByteView signature);

// Compares in time that does not depend on where the two first differ.
bool SameDigest(ByteView left, ByteView right);

}  // namespace orvale
