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
//
// A room belongs to the public key of the account that made it, and is known by its name and that key: a client
// enters only the room of the key whose signature over its connection's challenge it gives. A client of another
// account that asks for the same name makes, or misses, a room of its own, and so can neither enter the classroom nor
// keep it from being made.
class RoomService : public SocketService {
public:
    // Clients of one address make at most `roomsPerAddress` of the rooms that are there at once.
    RoomService(std::string appId, std::size_t roomsPerAddress)
        : appId(std::move(appId)), roomsPerAddress(roomsPerAddress) {}

    void Opened(ClientConnection& connection) override;
    void ReceivedBinary(ClientConnection& connection, ByteView message) override;
    void Closed(ClientConnection& connection) override;

private:
    // A room's name and its account's public key.
    using RoomId = std::pair<std::string, Bytes>;

    // What the clients of one version of the application share.
    struct Realm {
        std::string version;
        int clientCount = 0;
        std::set<ClientConnection*> lobby;
        std::map<RoomId, HostedRoom> rooms;

        SharedBytes RoomList() const;
        void AnnounceRooms() const;
    };

    struct Client {
        ClientConnection& connection;
        // Null until its hello has been accepted.
        Realm* realm = nullptr;
        // Given with the welcome, for the client to sign whenever it enters a room.
        Bytes challenge;
        HostedRoom* room = nullptr;
        RoomId roomId;
        int actor = kNoActor;
    };

    Result<> Handle(Client& client, ByteView message);
    Result<> Greet(Client& client, const RoomFrame& frame);
    Result<> HandleOutsideRoom(Client& client, const RoomFrame& frame);
    Result<> Enter(Client& client, const RoomFrame& frame);
    static std::optional<RoomId> ProvenRoom(const Client& client, const RoomFrame& frame, const std::string& name);
    void Leave(Client& client);

    const std::string appId;
    const std::size_t roomsPerAddress;
    // Of the rooms that are there, by the address of the client that made each.
    std::map<std::string, std::size_t, std::less<>> roomsMade;
    std::map<std::string, Realm> realms;
    std::unordered_map<ClientConnection*, Client> clients;
};

}  // namespace orvale
