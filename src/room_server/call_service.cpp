/*
 * Seats sockets in conferences and relays offers, answers and candidates between their members.
 * Opened sends a random challenge; the first message has to be a join signed over it, and Admit
 * then trades the challenge for a seat. From then on Handle passes the socket's messages to Relay.
 * Closed undoes either state. Seats hold iterators into the map of conferences, which stay valid
 * until their own conference is erased.
 */
#include "room_server/call_service.h"

#include "platform/crypto/account_key.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/random.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Type = CallMessage::Type;

// Far more than the description of one audio stream needs, and too little to flood the member that it is passed to.
constexpr std::size_t kLongestMessage = 32 * 1024;

}  // namespace

void CallService::Opened(ClientConnection& connection) {
    Bytes& challenge = challenges[&connection] = RandomBytes(kCallChallengeSize);
    connection.SendText(WriteCallMessage({.type = Type::Challenge, .challenge = EncodeBase64(challenge)}));
}

void CallService::ReceivedText(ClientConnection& connection, std::string_view text) {
    const Result<> handled = Handle(connection, text);
    if (handled) return;
    // The reason goes out before the close, so that the client can learn why.
    connection.SendText(WriteCallMessage({.type = Type::Refused, .reason = handled.Failure().message}));
    connection.Close("refused");
}

void CallService::Closed(ClientConnection& connection) {
    challenges.erase(&connection);
    // A socket that never joined has no seat, and nobody has to be told.
    const auto seat = seats.extract(&connection);
    if (!seat) return;
    const auto [conference, peer] = seat.mapped();
    auto& members = conference->second;
    // Removed before the others are told, so the message does not go to the closing socket.
    members.erase(peer);
    const std::string left = WriteCallMessage({.type = Type::Left, .peer = peer});
    for (const auto& [id, member] : members) member.connection->SendText(left);
    // Last, because members refers into the conference that this erases.
    if (members.empty()) conferences.erase(conference);
}

Result<> CallService::Handle(ClientConnection& connection, std::string_view text) {
    if (text.size() > kLongestMessage) return Error{"the message is too long"};
    Result<CallMessage> message = ReadCallMessage(text);
    if (!message) return message.Failure();
    const auto seat = seats.find(&connection);
    return seat == seats.end() ? Admit(connection, *message) : Relay(seat->second, *std::move(message));
}

Result<> CallService::Admit(ClientConnection& connection, const CallMessage& join) {
    if (join.type != Type::Join) return Error{"join first"};
    if (join.appId != appId) return Error{"unknown application"};
    if (CountCodePoints(*join.conference) > kLongestConferenceName) return Error{"the conference name is too long"};
    // Proven before the conference is looked up, so a failed join creates none.
    std::optional<Bytes> key = ProvenKey(connection, join);
    if (!key) return Error{std::string(kKeyNotProvenReason)};
    // The key is part of the identity: the same classroom and name under two keys are two
    // conferences.
    const auto conference = conferences.try_emplace({*join.classroom, *join.conference, *std::move(key)}).first;
    auto& members = conference->second;
    if (members.size() >= kMostMembers) return Error{"the conference is full"};

    std::vector<CallMember> present;
    present.reserve(members.size());
    // Listed before the newcomer is added, so it does not find itself among the members. Those
    // already there are sent nothing here; they first hear of it through what it relays.
    for (const auto& [id, member] : members) present.push_back({id, member.sends});
    // Counted over all conferences, so a number is not handed on to the next member after somebody
    // leaves.
    const CallPeerId peer = ++lastPeer;
    members.emplace(peer, Member{&connection, join.sends.value_or(true)});
    seats.emplace(&connection, Seat{conference, peer});
    challenges.erase(&connection);
    connection.SetStanding(Standing::Seated);
    connection.SendText(WriteCallMessage({.type = Type::Joined, .peer = peer, .members = std::move(present)}));
    return {};
}

// Empty unless the join is signed, for this socket's challenge and these names, with the key that it gives.
std::optional<Bytes> CallService::ProvenKey(const ClientConnection& connection, const CallMessage& join) const {
    const auto challenge = challenges.find(&connection);
    if (challenge == challenges.end() || !join.key || !join.signature) return std::nullopt;
    Result<Bytes> key = DecodeBase64(*join.key);
    const Result<Bytes> signature = DecodeBase64(*join.signature);
    if (!key || !signature) return std::nullopt;
    // Rebuilt from the challenge kept here, so a signature made for another socket does not
    // verify.
    const Bytes message = CallAdmissionMessage(challenge->second, *join.classroom, *join.conference);
    if (!VerifySignature(*key, message, *signature)) return std::nullopt;
    return *std::move(key);
}

// An addressee that is not there is no fault: it may have left a moment ago.
Result<> CallService::Relay(const Seat& sender, CallMessage message) {
    if (message.type != Type::Offer && message.type != Type::Answer && message.type != Type::Candidate) {
        return Error{"unexpected message"};
    }
    const auto& members = sender.conference->second;
    // Searched only in the sender's own conference, so a number from another conference finds
    // nobody.
    const auto addressee = members.find(*message.peer);
    if (addressee == members.end() || addressee->first == sender.peer) return {};
    // On the way in, peer names the addressee; on the way out, the sender. An offer from member 3
    // with peer 5 reaches 5 with peer 3.
    message.peer = sender.peer;
    addressee->second.connection->SendText(WriteCallMessage(message));
    return {};
}

}  // namespace orvale
