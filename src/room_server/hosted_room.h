#pragma once

#include <map>

#include "platform/rooms/room_protocol.h"
#include "room_server/property_ledger.h"
#include "room_server/service.h"
#include "runtime/core/result.h"

namespace orvale {

// Of a room's name and of a nickname, in bytes.
constexpr std::size_t kMaxNameSize = 256;

void SendFrame(ClientConnection& connection, const RoomFrame& frame);

// Whether a name and its properties are small enough that a full room still fits into one message.
bool WithinLimits(const std::string& name, const RoomTable& properties);

// One room on the server: its state, its members' connections, and what members ask of it.
class HostedRoom {
public:
    // The maker is the address of the client that made the room.
    HostedRoom(std::string name, int maxPlayers, RoomTable properties, std::string maker);

    RoomSummary Summary() const;
    const std::string& Maker() const { return maker; }
    bool IsEmpty() const { return members.empty(); }
    bool IsFull() const { return std::ssize(members) >= room.maxPlayers; }

    // Tells the newcomer and the members, and returns the newcomer's actor number.
    int Admit(ClientConnection& connection, RoomPlayer player);
    void Remove(int actor);

    // A failure is the sender's fault, and has changed nothing.
    Result<> Handle(int sender, const RoomFrame& frame);

private:
    // Of the player or, with none, of the room.
    Result<> SetProperties(int sender, const RoomFrame& frame, RoomPlayer* player);
    void Withdraw(int sender, const RoomPlayer& player, const RoomTable& changes);
    Result<> SetNickname(int sender, const RoomTable& head);
    void SetMaster(int actor);
    Result<> Relay(int sender, const RoomFrame& frame);
    void Broadcast(const RoomFrame& frame, int except = kNoActor, Delivery delivery = Delivery::Reliable);

    ServiceRoom room;
    std::string maker;
    std::map<int, ClientConnection*> members;
    // By actor; the room's is under kNoActor.
    std::map<int, PropertyLedger> ledgers;
    int nextActor = 1;
};

}  // namespace orvale
