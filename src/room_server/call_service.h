#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/call/call_protocol.h"
#include "room_server/service.h"

namespace orvale {

// Introduces the members of a conference to each other and passes on their negotiation; no sound comes through here.
// A member is seated only in the conference of the account's key whose signature over its socket's challenge it gives,
// so a stranger who knows every name only ever meets itself. See docs/call-protocol.md.
class CallService : public SocketService {
public:
    static constexpr std::size_t kMostMembers = 64;

    explicit CallService(std::string servedAppId) : appId(std::move(servedAppId)) {}

    void Opened(ClientConnection& connection) override;
    void ReceivedText(ClientConnection& connection, std::string_view text) override;
    void Closed(ClientConnection& connection) override;

private:
    struct Member {
        ClientConnection* connection;
        bool sends;
    };
    // By classroom, name and the public key that its members proved; one exists while it has members.
    using Conferences = std::map<std::tuple<std::string, std::string, Bytes>, std::map<CallPeerId, Member>>;

    struct Seat {
        Conferences::iterator conference;
        CallPeerId peer;
    };

    Result<> Handle(ClientConnection& connection, std::string_view text);
    Result<> Admit(ClientConnection& connection, const CallMessage& join);
    std::optional<Bytes> ProvenKey(const ClientConnection& connection, const CallMessage& join) const;
    static Result<> Relay(const Seat& sender, CallMessage message);

    std::string appId;
    CallPeerId lastPeer = 0;
    Conferences conferences;
    std::map<const ClientConnection*, Seat> seats;
    // Of the sockets that have not joined yet.
    std::map<const ClientConnection*, Bytes> challenges;
};

}  // namespace orvale
