#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "room_server/hosted_room.h"
#include "room_server/service.h"

namespace orvale {

// The lobby and the rooms of one application. A client that breaks the protocol is closed, and nobody else notices
// more than that it has left.
class RoomService : public SocketService {
public:
    explicit RoomService(std::string appId) : appId(std::move(appId)) {}

    void Opened(ClientConnection& connection) override;
    void ReceivedBinary(ClientConnection& connection, ByteView message) override;
    void Closed(ClientConnection& connection) override;

private:
    // What the clients of one version of the application share.
    struct Realm {
        std::string version;
        int clientCount = 0;
        std::set<ClientConnection*> lobby;
        std::map<std::string, HostedRoom> rooms;

        SharedBytes RoomList() const;
        void AnnounceRooms() const;
    };

    struct Client {
        ClientConnection& connection;
        // Null until its hello has been accepted.
        Realm* realm = nullptr;
        HostedRoom* room = nullptr;
        int actor = kNoActor;
    };

    Result<> Handle(Client& client, ByteView message);
    Result<> Greet(Client& client, const RoomFrame& frame);
    static Result<> HandleOutsideRoom(Client& client, const RoomFrame& frame);
    static Result<> Enter(Client& client, const RoomFrame& frame);
    static void Leave(Client& client);

    const std::string appId;
    std::map<std::string, Realm> realms;
    std::unordered_map<ClientConnection*, Client> clients;
};

}  // namespace orvale
