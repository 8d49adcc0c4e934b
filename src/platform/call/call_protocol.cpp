#include "platform/call/call_protocol.h"

#include <algorithm>
#include <array>

#include "platform/crypto/base64.h"

namespace orvale {
namespace {

using Type = CallMessage::Type;

// In the order of the enumeration.
constexpr std::array<std::string_view, 8> kTypeNames = {"join",  "joined", "refused",   "left",
                                                        "offer", "answer", "candidate", "challenge"};

bool IsComplete(const CallMessage& message) {
    switch (message.type) {
        case Type::Join: return message.appId && message.classroom && message.conference;
        case Type::Joined: return message.peer && message.members;
        case Type::Refused: return message.reason.has_value();
        case Type::Left: return message.peer.has_value();
        case Type::Offer:
        case Type::Answer: return message.peer && message.sdp;
        case Type::Candidate: return message.peer && message.candidate;
        case Type::Challenge: return message.challenge.has_value();
    }
    return false;
}

}  // namespace

Result<CallMessage> ReadCallMessage(std::string_view text) {
    // A session description runs to tens of kilobytes; the bounds for the cloud's records would refuse it.
    constexpr JsonBounds kMessageBounds{.longestText = std::size_t{1} << 20};
    const Result<Json> json = ParseJson(text, kMessageBounds);
    if (!json) return json.Failure();
    std::string typeName;
    if (json->contains("type")) FromJson(json->at("type"), typeName);
    const auto known = std::ranges::find(kTypeNames, typeName);
    if (known == kTypeNames.end()) return Error{"unknown message type"};

    CallMessage message{.type = static_cast<Type>(known - kTypeNames.begin())};
    FromJson(*json, message);
    // A browser may mark the end of its candidates with null, which says no more than an empty one.
    if (message.type == Type::Candidate && !message.candidate && json->contains("candidate") &&
        json->at("candidate").is_null()) {
        message.candidate.emplace();
    }
    if (!IsComplete(message)) return Fail("incomplete {} message", typeName);
    return message;
}

std::string WriteCallMessage(const CallMessage& message) {
    Json json = {{"type", kTypeNames[static_cast<std::size_t>(message.type)]}};
    const Json fields = ToJson(message);
    for (const auto& field : fields.items()) {
        if (!field.value().is_null()) json[field.key()] = field.value();
    }
    return DumpJson(json);
}

Bytes CallAdmissionMessage(ByteView challenge, std::string_view classroom, std::string_view conference) {
    constexpr std::string_view kLabel = "orvale call admission\n";
    Bytes message(kLabel.begin(), kLabel.end());
    message.insert(message.end(), challenge.begin(), challenge.end());
    // The classroom's length keeps one pair of names from passing for another.
    const auto length = static_cast<std::uint32_t>(classroom.size());
    for (const int shift : {24, 16, 8, 0}) message.push_back(static_cast<std::uint8_t>(length >> shift));
    message.insert(message.end(), classroom.begin(), classroom.end());
    message.insert(message.end(), conference.begin(), conference.end());
    return message;
}

Result<CallMessage> SignJoin(CallMessage join, std::string_view challenge, const AccountKey& key) {
    if (key.Empty()) return join;
    const Result<Bytes> bytes = DecodeBase64(challenge);
    if (!bytes) return Error{"the server's challenge is malformed"};
    join.key = EncodeBase64(key.PublicKey(kCallKeyPurpose));
    const Bytes message = CallAdmissionMessage(*bytes, join.classroom.value_or(""), join.conference.value_or(""));
    join.signature = EncodeBase64(key.Sign(kCallKeyPurpose, message));
    return join;
}

}  // namespace orvale
