#pragma once

#include <cstdint>
#include <string>

#include "platform/crypto/account_key.h"

namespace orvale {

// The reserved packet types in which the two ends of a LAN connection prove to each other that they hold the
// classroom key, before anything else may pass between them:
//   host to trainee   1  a fresh challenge of 32 random bytes
//   trainee to host   2  its own fresh challenge, then Prove("lan client", host's challenge + its own + A)
//   host to trainee   3  Prove("lan host", trainee's challenge + host's + A)
// where A is the trainee's IPv4 address in network byte order: the host takes the one that it sees, the trainee its
// own. Each end thus answers a challenge that it has never seen before, so a recorded exchange proves nothing, and
// a party that passes the proofs on between a trainee and the host gets a connection of neither.
class LanHandshake {
public:
    enum class Role { Host, Trainee };
    enum class Verdict { Going, Proven, Failed };

    static constexpr std::uint16_t kChallenge = 1;
    static constexpr std::uint16_t kAnswer = 2;
    static constexpr std::uint16_t kProof = 3;

    // The key must outlive the handshake.
    LanHandshake(Role role, const AccountKey& key, std::uint32_t traineeAddress)
        : role(role), key(key), traineeAddress(traineeAddress) {}

    // At the connect. What to send, if anything, goes into `send`.
    Verdict Open(Bytes& send);
    // A packet from the other end. Any other packet from a trainee fails it; a trainee drops those of the host.
    Verdict Take(ByteView packet, Bytes& send);

    // Why it failed.
    const std::string& Failure() const { return failure; }

private:
    Verdict Refuse(std::string reason);
    AccountKey::Digest Proof(std::string_view purpose, ByteView first, ByteView second) const;

    const Role role;
    const AccountKey& key;
    const std::uint32_t traineeAddress;
    Bytes ownChallenge;
    Bytes theirChallenge;
    std::string failure;
};

}  // namespace orvale
