#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/crypto/account_key.h"

namespace orvale {

// The two addresses of a LAN connection, each an IPv4 address in network byte order, as one end sees them.
struct LanChannel {
    std::uint32_t host = 0;
    std::uint32_t trainee = 0;
};

// The reserved packet types in which the two ends of a LAN connection prove to each other that they hold the
// classroom key, before anything else may pass between them. It is a balanced password-authenticated key exchange
// (CPace on ristretto255), so that what either end sends lets nobody test guesses at the password offline: neither
// an intruder that poses as one end, nor one that records a whole exchange. Each connection costs whoever guesses one
// guess, online.
//   host to trainee   1  a fresh nonce, 32 bytes
//   trainee to host   4  a fresh nonce of its own, then its share
//   host to trainee   5  its share, then its confirmation of the session key
//   trainee to host   6  its confirmation, sent only once the host's has been checked
// The generator of both shares comes from the key, both nonces and both addresses, so a party that passes the words
// of a trainee on to the host connects from another address than the trainee's, and neither end accepts.
// Types 2 and 3 were the proofs of an older version; a client that still sends them is refused as such.
class LanHandshake {
public:
    enum class Role { Host, Trainee };
    enum class Verdict { Going, Proven, Failed };

    static constexpr std::uint16_t kHostNonce = 1;
    static constexpr std::uint16_t kOlderAnswer = 2;
    static constexpr std::uint16_t kOlderProof = 3;
    static constexpr std::uint16_t kTraineeShare = 4;
    static constexpr std::uint16_t kHostShare = 5;
    static constexpr std::uint16_t kTraineeConfirmation = 6;

    // Of a nonce, a share and a confirmation alike.
    static constexpr std::size_t kFieldSize = 32;

    LanHandshake(Role role, const AccountKey& key, LanChannel channel);
    LanHandshake(const LanHandshake&) = delete;
    LanHandshake& operator=(const LanHandshake&) = delete;
    ~LanHandshake();

    // At the connect. What to send, if anything, goes into `send`.
    Verdict Open(Bytes& send);
    // A packet from the other end. Any other packet from a trainee fails it until the host has confirmed, and is
    // dropped after that, since the trainee's unreliable channels may overtake its confirmation; a trainee drops those
    // of the host.
    Verdict Take(ByteView packet, Bytes& send);
    // The other end went away before it was done.
    Verdict Abandoned();

    // Why it failed.
    const std::string& Failure() const { return failure; }
    // On a host's end: its confirmation went out, so the other end could test a guess at the password against it,
    // whatever it does next.
    bool TestedAGuess() const { return testedAGuess; }

private:
    using Field = std::array<std::uint8_t, kFieldSize>;

    // Wiped when it ends.
    struct Secret {
        Secret() = default;
        Secret(const Secret&) = delete;
        Secret& operator=(const Secret&) = delete;
        ~Secret();
        Field bytes{};
    };

    enum class Stage { Closed, Opened, Shared, Confirmed, Failed };

    Verdict HostTakes(std::uint16_t type, ByteView body, Bytes& send);
    Verdict TraineeTakes(std::uint16_t type, ByteView body, Bytes& send);
    // Picks this end's scalar and share on the generator of both nonces and the channel.
    bool Share();
    // From the other end's share: the session's two confirmations. False for a share that is not a valid element.
    bool Agree(const Field& theirShare, Field& ownConfirmation);
    // Both nonces, and both addresses.
    Bytes SessionIdentifier() const;
    Bytes ChannelIdentifier() const;
    Verdict Refuse(std::string reason);

    const Role role;
    const LanChannel channel;
    const bool keyed;
    Stage stage = Stage::Closed;
    Secret passwordString;
    Secret scalar;
    // What the other end's confirmation must be.
    Secret expected;
    Field hostNonce{};
    Field traineeNonce{};
    Field traineeShare{};
    Field hostShare{};
    std::string failure;
    bool testedAGuess = false;
};

}  // namespace orvale
