#include "platform/lan/lan_handshake.h"

#include <boost/endian/conversion.hpp>

#include "platform/crypto/random.h"

namespace orvale {
namespace {

constexpr std::size_t kTypeSize = 2;
constexpr std::size_t kChallengeSize = 32;
constexpr std::string_view kTraineePurpose = "lan client";
constexpr std::string_view kHostPurpose = "lan host";

Bytes Packet(std::uint16_t type, std::initializer_list<ByteView> parts) {
    Bytes packet(kTypeSize);
    boost::endian::store_little_u16(packet.data(), type);
    for (const ByteView part : parts) packet.insert(packet.end(), part.begin(), part.end());
    return packet;
}

}  // namespace

AccountKey::Digest LanHandshake::Proof(std::string_view purpose, ByteView first, ByteView second) const {
    Bytes message(first.begin(), first.end());
    message.insert(message.end(), second.begin(), second.end());
    const auto* address = reinterpret_cast<const std::uint8_t*>(&traineeAddress);
    message.insert(message.end(), address, address + sizeof traineeAddress);
    return key.Prove(purpose, message);
}

LanHandshake::Verdict LanHandshake::Open(Bytes& send) {
    if (key.Empty()) return Refuse("this end has no classroom key");
    if (role == Role::Host) {
        ownChallenge = RandomBytes(kChallengeSize);
        send = Packet(kChallenge, {ownChallenge});
    }
    return Verdict::Going;
}

LanHandshake::Verdict LanHandshake::Take(ByteView packet, Bytes& send) {
    const std::uint16_t type = packet.size() < kTypeSize ? 0 : boost::endian::load_little_u16(packet.data());
    const bool ofTheHandshake = type == kChallenge || type == kAnswer || type == kProof;
    // A trainee may speak only once proven. The host's messages on the unreliable channels may overtake its proof.
    if (!ofTheHandshake && role == Role::Host) return Refuse("the client spoke before it proved the classroom key");
    if (!ofTheHandshake) return Verdict::Going;
    const ByteView body = packet.subspan(kTypeSize);

    if (role == Role::Host) {
        if (type != kAnswer || body.size() != 2 * kChallengeSize || ownChallenge.empty()) {
            return Refuse("the client broke the handshake");
        }
        theirChallenge.assign(body.begin(), body.begin() + kChallengeSize);
        const AccountKey::Digest expected = Proof(kTraineePurpose, ownChallenge, theirChallenge);
        if (!SameDigest(body.subspan(kChallengeSize), expected)) {
            return Refuse("the client did not prove the classroom key");
        }
        const AccountKey::Digest proof = Proof(kHostPurpose, theirChallenge, ownChallenge);
        send = Packet(kProof, {proof});
        return Verdict::Proven;
    }

    if (type == kChallenge && body.size() == kChallengeSize && theirChallenge.empty()) {
        theirChallenge.assign(body.begin(), body.end());
        ownChallenge = RandomBytes(kChallengeSize);
        const AccountKey::Digest proof = Proof(kTraineePurpose, theirChallenge, ownChallenge);
        send = Packet(kAnswer, {ownChallenge, proof});
        return Verdict::Going;
    }
    if (type != kProof || body.size() != kChallengeSize || ownChallenge.empty()) {
        return Refuse("the host broke the handshake");
    }
    if (!SameDigest(body, Proof(kHostPurpose, ownChallenge, theirChallenge))) {
        return Refuse("the host did not prove the classroom key");
    }
    return Verdict::Proven;
}

LanHandshake::Verdict LanHandshake::Refuse(std::string reason) {
    failure = std::move(reason);
    return Verdict::Failed;
}

}  // namespace orvale
