#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/call/call_protocol.h"
#include "room_server/service.h"

namespace orvale {

// Introduces the members of a conference to each other and passes on their negotiation; no sound comes through here.
// See docs/call-protocol.md.
class CallService : public SocketService {
public:
    static constexpr std::size_t kMostMembers = 64;

    explicit CallService(std::string servedAppId) : appId(std::move(servedAppId)) {}

    void Opened(ClientConnection&) override {}
    void ReceivedText(ClientConnection& connection, std::string_view text) override;
    void Closed(ClientConnection& connection) override;

private:
    struct Member {
        ClientConnection* connection;
        bool sends;
    };
    // By classroom and name; one exists while it has members.
    using Conferences = std::map<std::pair<std::string, std::string>, std::map<CallPeerId, Member>>;

    struct Seat {
        Conferences::iterator conference;
        CallPeerId peer;
    };

    Result<> Handle(ClientConnection& connection, std::string_view text);
    Result<> Admit(ClientConnection& connection, const CallMessage& join);
    static Result<> Relay(const Seat& sender, CallMessage message);

    std::string appId;
    CallPeerId lastPeer = 0;
    Conferences conferences;
    std::map<const ClientConnection*, Seat> seats;
};

}  // namespace orvale
