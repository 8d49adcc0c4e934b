#pragma once

#include "classroom/room/photon_network_manager.h"

namespace orvale::inline Brookvane::inline Network {

// A trainer's part in the room: it keeps the roster, and hands the room to a second trainer that asks for it. It does
// nothing while the connection is a trainee's.
class TrainerMembership : public Component {
public:
    explicit TrainerMembership(PhotonNetworkManager& connection) : connection(connection) {}

private:
    void OnCreate() override;

    void OnJoinedRoom() const;
    void OnPlayerEntered(const RoomPlayer& player) const;
    void OnPlayerLeft(const RoomPlayer& player) const;
    void OnLeftRoom() const;
    void OnRoomPropertiesUpdate() const;
    void HandOverTo(int heir) const;

    PhotonNetworkManager& connection;
};

}  // namespace orvale::inline Brookvane::inline Network
