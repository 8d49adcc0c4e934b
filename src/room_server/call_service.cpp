#include "room_server/call_service.h"

#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Type = CallMessage::Type;

// Far more than the description of one audio stream needs, and too little to flood the member that it is passed to.
constexpr std::size_t kLongestMessage = 32 * 1024;

}  // namespace

void CallService::ReceivedText(ClientConnection& connection, std::string_view text) {
    const Result<> handled = Handle(connection, text);
    if (handled) return;
    connection.SendText(WriteCallMessage({.type = Type::Refused, .reason = handled.Failure().message}));
    connection.Close("refused");
}

void CallService::Closed(ClientConnection& connection) {
    const auto seat = seats.extract(&connection);
    if (!seat) return;
    const auto [conference, peer] = seat.mapped();
    auto& members = conference->second;
    members.erase(peer);
    const std::string left = WriteCallMessage({.type = Type::Left, .peer = peer});
    for (const auto& [id, member] : members) member.connection->SendText(left);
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
    const auto conference = conferences.try_emplace({*join.classroom, *join.conference}).first;
    auto& members = conference->second;
    if (members.size() >= kMostMembers) return Error{"the conference is full"};

    std::vector<CallMember> present;
    present.reserve(members.size());
    for (const auto& [id, member] : members) present.push_back({id, member.sends});
    const CallPeerId peer = ++lastPeer;
    members.emplace(peer, Member{&connection, join.sends.value_or(true)});
    seats.emplace(&connection, Seat{conference, peer});
    connection.SendText(WriteCallMessage({.type = Type::Joined, .peer = peer, .members = std::move(present)}));
    return {};
}

// An addressee that is not there is no fault: it may have left a moment ago.
Result<> CallService::Relay(const Seat& sender, CallMessage message) {
    if (message.type != Type::Offer && message.type != Type::Answer && message.type != Type::Candidate) {
        return Error{"unexpected message"};
    }
    const auto& members = sender.conference->second;
    const auto addressee = members.find(*message.peer);
    if (addressee == members.end() || addressee->first == sender.peer) return {};
    message.peer = sender.peer;
    addressee->second.connection->SendText(WriteCallMessage(message));
    return {};
}

}  // namespace orvale
