#pragma once

#include <cstdint>
#include <string>

#include "platform/crypto/account_key.h"

namespace orvale {

// The reserved packet types in which the two ends of a LAN connection prove to each other that they hold the
// classroom key, before anything else may pass between them:
//   host to trainee   1  a fresh challenge of 32 random bytes
//   trainee to host   2  its own fresh challenge, then Prove("lan client", host's challenge + its own)
//   host to trainee   3  Prove("lan host", trainee's challenge + host's)
// Each end thus answers a challenge that it has never seen before, and a recorded exchange proves nothing.
class LanHandshake {
public:
    enum class Role { Host, Trainee };
    enum class Verdict { Going, Proven, Failed };

    static constexpr std::uint16_t kChallenge = 1;
    static constexpr std::uint16_t kAnswer = 2;
    static constexpr std::uint16_t kProof = 3;

    // The key must outlive the handshake.
    LanHandshake(Role role, const AccountKey& key) : role(role), key(key) {}

    // At the connect. What to send, if anything, goes into `send`.
    Verdict Open(Bytes& send);
    // A packet from the other end. Any other packet from a trainee fails it; a trainee drops those of the host.
    Verdict Take(ByteView packet, Bytes& send);

    // Why it failed.
    const std::string& Failure() const { return failure; }

private:
    Verdict Refuse(std::string reason);

    const Role role;
    const AccountKey& key;
    Bytes ownChallenge;
    Bytes theirChallenge;
    std::string failure;
};

}  // namespace orvale
