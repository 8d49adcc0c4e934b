/*
 * Runs the proof of the key as a state machine that is fed packets and gives back a verdict, with
 * the reply, if any, in `send`; it transmits nothing itself. Open must come first, since Take
 * refuses everything while the stage is Closed; the stage then goes from Opened over Shared to
 * Confirmed. At each end, Share derives the common generator and this end's share, and Agree turns
 * the other end's share into two confirmations, one to send and one to compare with. A refusal
 * moves the stage to Failed, where Take accepts nothing more.
 */
#include "platform/lan/lan_handshake.h"

#include <boost/endian/conversion.hpp>
#include <sodium.h>

#include <algorithm>

namespace orvale {
namespace {

constexpr std::size_t kTypeSize = 2;
constexpr std::string_view kDomain = "CPaceRistretto255";
// The input block of SHA-512, which the padding of the generator's string fills.
constexpr std::size_t kHashBlockSize = 128;
constexpr std::string_view kPasswordPurpose = "lan pake";
constexpr std::string_view kHostMacPurpose = "CPaceMac host";
constexpr std::string_view kTraineeMacPurpose = "CPaceMac trainee";

// Fields go to libsodium as bare pointers, so a size that differed from these would read or write
// past their end.
static_assert(crypto_core_ristretto255_BYTES == LanHandshake::kFieldSize);
static_assert(crypto_core_ristretto255_SCALARBYTES == LanHandshake::kFieldSize);
static_assert(crypto_auth_hmacsha512256_BYTES == LanHandshake::kFieldSize);
static_assert(crypto_auth_hmacsha512256_KEYBYTES == LanHandshake::kFieldSize);

Bytes Packet(std::uint16_t type, std::initializer_list<ByteView> parts) {
    Bytes packet(kTypeSize);
    boost::endian::store_little_u16(packet.data(), type);
    for (const ByteView part : parts) packet.insert(packet.end(), part.begin(), part.end());
    return packet;
}

// LEB128, as CPace prefixes the fields of what it hashes.
Bytes LengthPrefix(std::size_t length) {
    Bytes prefix;
    do {
        // Seven bits go into each byte, the lowest first, and the top bit is set while more
        // follow: 300 becomes AC 02. A length of 0 still gives one byte, because the loop tests at
        // its end.
        prefix.push_back((length & 0x7F) | (length > 0x7F ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
    return prefix;
}

// Each field after its length.
Bytes Fields(std::initializer_list<ByteView> fields) {
    Bytes joined;
    for (const ByteView field : fields) {
        const Bytes prefix = LengthPrefix(field.size());
        joined.insert(joined.end(), prefix.begin(), prefix.end());
        joined.insert(joined.end(), field.begin(), field.end());
    }
    return joined;
}

// A SHA-512 over fields that each carry their length before them, so that no two sequences of fields hash alike.
// What it held is wiped when it ends.
class FieldHash {
public:
    FieldHash() { crypto_hash_sha512_init(&state); }
    FieldHash(const FieldHash&) = delete;
    FieldHash& operator=(const FieldHash&) = delete;
    ~FieldHash() { sodium_memzero(&state, sizeof state); }

    FieldHash& Add(ByteView field) {
        const Bytes length = LengthPrefix(field.size());
        crypto_hash_sha512_update(&state, length.data(), length.size());
        crypto_hash_sha512_update(&state, field.data(), field.size());
        return *this;
    }
    FieldHash& Add(std::string_view text) { return Add(AsBytes(text)); }

    // Ends the hash. libsodium's state is used up by this, so neither Add nor Finish may follow.
    void Finish(std::uint8_t (&digest)[crypto_hash_sha512_BYTES]) { crypto_hash_sha512_final(&state, digest); }

private:
    crypto_hash_sha512_state state;
};

// 64 bytes that are wiped when they end.
struct WideSecret {
    WideSecret() = default;
    WideSecret(const WideSecret&) = delete;
    WideSecret& operator=(const WideSecret&) = delete;
    ~WideSecret() { sodium_memzero(bytes, sizeof bytes); }
    std::uint8_t bytes[crypto_hash_sha512_BYTES] = {};
};

// The view points into the caller's integer, which must outlive it. The bytes are taken as they
// lie in memory; as addresses are kept in network order, both ends hash the same ones whatever
// their processors.
ByteView AddressBytes(const std::uint32_t& address) {
    return {reinterpret_cast<const std::uint8_t*>(&address), sizeof address};
}

}  // namespace

LanHandshake::Secret::~Secret() {
    // Unlike a plain memset just before an object's end, this is not optimized away.
    sodium_memzero(bytes.data(), bytes.size());
}

LanHandshake::LanHandshake(Role role, const AccountKey& key, LanChannel channel)
    : role(role), channel(channel), keyed(!key.Empty()) {
    // Without a key nothing is derived, and Open refuses before it builds a packet.
    if (!keyed) return;
    AccountKey::Digest derived = key.Prove(kPasswordPurpose, {});
    passwordString.bytes = derived;
    // Assigning the digest left a second copy on the stack.
    sodium_memzero(derived.data(), derived.size());
}

LanHandshake::~LanHandshake() = default;

LanHandshake::Verdict LanHandshake::Open(Bytes& send) {
    if (!keyed) return Refuse("this end has no classroom key");
    // The result is 1 when the library was initialised before, so only a negative one is a
    // failure.
    if (sodium_init() < 0) return Refuse("sodium_init failed");
    stage = Stage::Opened;
    // Only the host speaks at the connect; a trainee leaves `send` untouched and waits for the
    // nonce.
    if (role == Role::Host) {
        randombytes_buf(hostNonce.data(), hostNonce.size());
        send = Packet(kHostNonce, {hostNonce});
    }
    return Verdict::Going;
}

// Once this has returned Proven, the caller must take later packets elsewhere: a confirmed host
// refuses every further one, and a confirmed trainee refuses another nonce or share.
LanHandshake::Verdict LanHandshake::Take(ByteView packet, Bytes& send) {
    if (stage == Stage::Failed || stage == Stage::Closed) return Refuse("the handshake is over");
    // A packet too short for a type counts as type 0, which belongs to no step of the handshake.
    // The clamp below keeps the subspan inside a packet of 0 or 1 bytes.
    const std::uint16_t type = packet.size() < kTypeSize ? 0 : boost::endian::load_little_u16(packet.data());
    const ByteView body = packet.subspan(std::min(packet.size(), kTypeSize));
    return role == Role::Host ? HostTakes(type, body, send) : TraineeTakes(type, body, send);
}

LanHandshake::Verdict LanHandshake::HostTakes(std::uint16_t type, ByteView body, Bytes& send) {
    if (type == kOlderAnswer || type == kOlderProof) {
        return Refuse("the client speaks an older version of the LAN handshake");
    }
    const bool ofTheHandshake = type == kTraineeShare || type == kTraineeConfirmation;
    if (!ofTheHandshake && stage == Stage::Shared) return Verdict::Going;
    if (!ofTheHandshake) return Refuse("the client spoke before it proved the classroom key");

    // Accepted at Opened only, so a second share falls through to the refusal below and a
    // connection yields no more than one confirmation to test a guess against.
    if (type == kTraineeShare && stage == Stage::Opened && body.size() == 2 * kFieldSize) {
        std::copy_n(body.begin(), kFieldSize, traineeNonce.begin());
        std::copy_n(body.begin() + kFieldSize, kFieldSize, traineeShare.begin());
        Field confirmation;
        // The order matters: Share hashes the trainee's nonce, which must be stored by now, and
        // Agree needs the scalar and the host's share that Share leaves behind.
        if (!Share() || !Agree(traineeShare, confirmation)) return Refuse("the client broke the handshake");
        send = Packet(kHostShare, {hostShare, confirmation});
        stage = Stage::Shared;
        testedAGuess = true;
        return Verdict::Going;
    }
    if (type != kTraineeConfirmation || stage != Stage::Shared || body.size() != kFieldSize) {
        return Refuse("the client broke the handshake");
    }
    // Takes the same time wherever the first difference is, so the timing does not tell how many
    // bytes were right.
    if (sodium_memcmp(body.data(), expected.bytes.data(), kFieldSize) != 0) {
        return Refuse("the client did not prove the classroom key");
    }
    stage = Stage::Confirmed;
    return Verdict::Proven;
}

LanHandshake::Verdict LanHandshake::TraineeTakes(std::uint16_t type, ByteView body, Bytes& send) {
    // The host's messages on the unreliable channels may overtake its share.
    if (type != kHostNonce && type != kHostShare) return Verdict::Going;

    if (type == kHostNonce && stage == Stage::Opened && body.size() == kFieldSize) {
        std::copy_n(body.begin(), kFieldSize, hostNonce.begin());
        randombytes_buf(traineeNonce.data(), traineeNonce.size());
        if (!Share()) return Refuse("the host broke the handshake");
        send = Packet(kTraineeShare, {traineeNonce, traineeShare});
        stage = Stage::Shared;
        return Verdict::Going;
    }
    if (type != kHostShare || stage != Stage::Shared || body.size() != 2 * kFieldSize) {
        return Refuse("the host broke the handshake");
    }
    // Stored before Agree runs, since Agree hashes both shares from the members and not from its
    // argument alone.
    std::copy_n(body.begin(), kFieldSize, hostShare.begin());
    Field confirmation;
    if (!Agree(hostShare, confirmation)) return Refuse("the host broke the handshake");
    if (sodium_memcmp(body.data() + kFieldSize, expected.bytes.data(), kFieldSize) != 0) {
        return Refuse("the host did not prove the classroom key");
    }
    send = Packet(kTraineeConfirmation, {confirmation});
    stage = Stage::Confirmed;
    return Verdict::Proven;
}

LanHandshake::Verdict LanHandshake::Abandoned() {
    return Refuse(role == Role::Host ? "the client hung up before it proved the classroom key"
                                     : "the host hung up before it proved the classroom key");
}

bool LanHandshake::Share() {
    WideSecret hashed;
    FieldHash generatorString;
    // Pads the domain and the password to one block of the hash, so that what is secret fills a block of its own.
    const std::size_t prefixed = LengthPrefix(kDomain.size()).size() + kDomain.size() +
                                 LengthPrefix(passwordString.bytes.size()).size() + passwordString.bytes.size();
    // The 1 is the padding's own length byte. The domain takes 1 + 17 bytes and the password 1 +
    // 32, together 51, so 76 zeros and their length byte end the block at exactly 128.
    const Bytes padding(kHashBlockSize - 1 - prefixed, 0);
    generatorString.Add(kDomain).Add(passwordString.bytes).Add(padding);
    generatorString.Add(ChannelIdentifier()).Add(SessionIdentifier());
    generatorString.Finish(hashed.bytes);
    Secret generator;
    // Maps the hash to a group element whose logarithm nobody knows. Ends with different passwords
    // get different generators, and their shares then lead to different secrets.
    crypto_core_ristretto255_from_hash(generator.bytes.data(), hashed.bytes);

    crypto_core_ristretto255_scalar_random(scalar.bytes.data());
    Field& own = role == Role::Host ? hostShare : traineeShare;
    // Writes the share into the member of this end's role, where Agree finds it. The
    // multiplication fails if its result is the identity.
    return crypto_scalarmult_ristretto255(own.data(), scalar.bytes.data(), generator.bytes.data()) == 0;
}

bool LanHandshake::Agree(const Field& theirShare, Field& ownConfirmation) {
    if (crypto_core_ristretto255_is_valid_point(theirShare.data()) != 1) return false;
    Secret shared;
    // Fails for the identity, which would make the session key public.
    if (crypto_scalarmult_ristretto255(shared.bytes.data(), scalar.bytes.data(), theirShare.data()) != 0) return false;

    WideSecret sessionKey;
    FieldHash session;
    // Both ends must hash the same fields in the same order, the trainee's share before the
    // host's, whichever end this is. The empty fields stand where CPace has each party's
    // associated data; each still adds a length byte of 0, so leaving one out would change the
    // key.
    session.Add(std::string(kDomain) + "_ISK").Add(SessionIdentifier()).Add(shared.bytes);
    session.Add(traineeShare).Add(ByteView()).Add(hostShare).Add(ByteView());
    session.Finish(sessionKey.bytes);

    const Bytes transcript = Fields({SessionIdentifier(), ChannelIdentifier(), traineeShare, hostShare});
    // Each purpose gets a MAC key of its own over the same transcript, so an end cannot pass by
    // sending back the confirmation it received. The host sends the tag of the host's purpose and
    // expects the trainee's, and the trainee the reverse.
    const auto confirmation = [&](std::string_view purpose, Field& tag) {
        WideSecret macKey;
        FieldHash().Add(purpose).Add(ByteView(sessionKey.bytes)).Finish(macKey.bytes);
        // The MAC reads a key of 32 bytes, the first half of `macKey`.
        crypto_auth_hmacsha512256(tag.data(), transcript.data(), transcript.size(), macKey.bytes);
    };
    confirmation(role == Role::Host ? kHostMacPurpose : kTraineeMacPurpose, ownConfirmation);
    confirmation(role == Role::Host ? kTraineeMacPurpose : kHostMacPurpose, expected.bytes);
    // Both tags exist now, so the scalar need not live until the destructor. Another Agree would
    // need another Share first.
    sodium_memzero(scalar.bytes.data(), scalar.bytes.size());
    return true;
}

Bytes LanHandshake::SessionIdentifier() const {
    // The host's nonce comes first at both ends; an order by role of the caller would give them
    // different generators.
    Bytes both(hostNonce.begin(), hostNonce.end());
    both.insert(both.end(), traineeNonce.begin(), traineeNonce.end());
    return both;
}

// The trainee, which opens the exchange of shares, first.
Bytes LanHandshake::ChannelIdentifier() const {
    // Each end uses the addresses it sees itself. Where address translation lies between them
    // these differ, and the confirmations do not match even with the right key.
    return Fields({AddressBytes(channel.trainee), AddressBytes(channel.host)});
}

LanHandshake::Verdict LanHandshake::Refuse(std::string reason) {
    stage = Stage::Failed;
    // Replaces any earlier reason, also when Take is called after a failure, so Failure() is to be
    // read at the first Failed verdict.
    failure = std::move(reason);
    return Verdict::Failed;
}

}  // namespace orvale
