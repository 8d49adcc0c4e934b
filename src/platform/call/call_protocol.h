#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/json_record.h"
#include "runtime/core/result.h"

// The messages between a call and its signaling server, as docs/call-protocol.md describes them.
namespace orvale {

// Given by the server, which never gives one twice.
using CallPeerId = std::int64_t;

constexpr std::size_t kLongestConferenceName = 256;  // in characters

struct CallMember {
    CallPeerId peer = 0;
    bool sends = true;
    ORVALE_JSON_FIELDS(peer, sends);
};

struct CallMessage {
    enum class Type { Join, Joined, Refused, Left, Offer, Answer, Candidate };

    Type type = Type::Join;
    // Join
    std::optional<std::string> appId;
    std::optional<std::string> classroom;
    std::optional<std::string> conference;
    std::optional<bool> sends;
    // The addressee on the way to the server; the sender, or the member that is meant, on the way from it.
    std::optional<CallPeerId> peer;
    std::optional<std::vector<CallMember>> members;  // Joined
    std::optional<std::string> reason;               // Refused
    std::optional<std::string> sdp;                  // Offer, Answer
    std::optional<std::string> candidate;            // Candidate
    ORVALE_JSON_FIELDS(appId, classroom, conference, sends, peer, members, reason, sdp, candidate);
};

// Fails for an unknown type, and when a field that the type requires is missing.
Result<CallMessage> ReadCallMessage(std::string_view text);
std::string WriteCallMessage(const CallMessage& message);

}  // namespace orvale
