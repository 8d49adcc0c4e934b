#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/account_key.h"
#include "runtime/core/bytes.h"
#include "runtime/core/json_record.h"
#include "runtime/core/result.h"

// The messages between a call and its signaling server, as docs/call-protocol.md describes them.
namespace orvale {

// Given by the server, which never gives one twice.
using CallPeerId = std::int64_t;

constexpr std::size_t kLongestConferenceName = 256;  // in characters
// Of the random bytes that the server gives each socket to sign.
constexpr std::size_t kCallChallengeSize = 32;
// The use of the account's key whose signatures admit a member to a conference.
constexpr std::string_view kCallKeyPurpose = "call";
// Why the server refuses a join that proves no key; a member that has none is refused alike every time it asks.
constexpr std::string_view kKeyNotProvenReason = "the account's key was not proven";

struct CallMember {
    CallPeerId peer = 0;
    bool sends = true;
    ORVALE_JSON_FIELDS(peer, sends);
};

struct CallMessage {
    enum class Type { Join, Joined, Refused, Left, Offer, Answer, Candidate, Challenge };

    Type type = Type::Join;
    std::optional<std::string> challenge;  // Challenge: kCallChallengeSize bytes in base64
    // Join
    std::optional<std::string> appId;
    std::optional<std::string> classroom;
    std::optional<std::string> conference;
    std::optional<bool> sends;
    // The public key for calls of the account whose classroom it is, and its signature over CallAdmissionMessage; both
    // in base64.
    std::optional<std::string> key;
    std::optional<std::string> signature;
    // The addressee on the way to the server; the sender, or the member that is meant, on the way from it.
    std::optional<CallPeerId> peer;
    std::optional<std::vector<CallMember>> members;  // Joined
    std::optional<std::string> reason;               // Refused
    std::optional<std::string> sdp;                  // Offer, Answer
    std::optional<std::string> candidate;            // Candidate
    ORVALE_JSON_FIELDS(challenge, appId, classroom, conference, sends, key, signature, peer, members, reason, sdp,
                       candidate);
};

// Fails for an unknown type, and when a field that the type requires is missing.
Result<CallMessage> ReadCallMessage(std::string_view text);
std::string WriteCallMessage(const CallMessage& message);

// What a member signs to join a conference: its socket's challenge and the names of the classroom and the conference.
// A signature made for one socket, or for another conference, is worthless on any other.
Bytes CallAdmissionMessage(ByteView challenge, std::string_view classroom, std::string_view conference);
// The join, signed with the account's key for the challenge as the server gave it. Without a key it goes unsigned,
// and the server refuses it. Fails for a challenge that is not base64.
Result<CallMessage> SignJoin(CallMessage join, std::string_view challenge, const AccountKey& key);

}  // namespace orvale
