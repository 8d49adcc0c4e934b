#include "classroom/network_utility.h"

#include "classroom/lan/lan_endpoints.h"
#include "classroom/room/photon_utility.h"
#include "engine/settings/settings.h"

namespace orvale::inline Brookvane::inline Network {

ClassroomSettings& ClassroomSettings::Get() {
    return State<ClassroomSettings>();
}

RoomClient& RoomService() {
    World& world = World::Current();
    RoomClient* client = world.Find<RoomClient>();
    return client ? *client : world.Provide<RoomClient>(world.Queue());
}

namespace NetworkUtility {

bool IsServer() {
    return Settings::Get().App == Constants::App::Control;
}

bool IsP2P() {
    return ClassroomSettings::Get().transport == Transport::Lan;
}

bool IsLinkUp() {
    return IsP2P() ? LanEndpoints::Get().client.IsConnected() : RoomService().IsReady();
}

std::vector<int> TraineeIds() {
    if (!IsP2P()) return PhotonUtility::GetClientPlayerIds();
    std::vector<int> ids;
    for (const LanConnection& connection : LanEndpoints::Get().server.Connections()) {
        if (connection.id != kLocalConnectionId) ids.push_back(connection.id);
    }
    return ids;
}

}  // namespace NetworkUtility

}  // namespace orvale::inline Brookvane::inline Network
