#pragma once

#include "classroom/room/photon_network_manager.h"

namespace orvale::inline Brookvane::inline Network {

// A trainee's part in the room: it reports where it stands, picks up what the room already carries, and switches
// between group training and self-study as trainers come and go. It does nothing while the connection is a trainer's.
class TraineeMembership : public Component {
public:
    explicit TraineeMembership(PhotonNetworkManager& connection) : connection(connection) {}

    // Tells a trainee in Self mode that it has left the class.
    static void AnnounceSelfStudy();

private:
    void OnCreate() override;

    void OnJoinedRoom();
    void OnLeftRoom() const;
    static Routine GetPreDownloadResourceStatus();

    PhotonNetworkManager& connection;
};

}  // namespace orvale::inline Brookvane::inline Network
