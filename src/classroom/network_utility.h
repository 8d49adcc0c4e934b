#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/lan/lan_admission.h"
#include "platform/lan/lan_discovery.h"
#include "platform/rooms/room_client.h"

namespace orvale::inline Brookvane::inline Network {

enum class Transport { Room, Lan };

// The classroom's share of the configuration. Start-up fills it before it creates the classroom root.
struct ClassroomSettings {
    static constexpr std::uint16_t kHttpPort = 80;

    static ClassroomSettings& Get();

    Transport transport = Transport::Room;
    WebSocketOptions roomService;
    std::string appId;

    // Where the LAN host listens, and where the content server on its machine does.
    std::uint16_t lanPort = 0;
    std::uint16_t contentPort = kHttpPort;
    DiscoverySettings discovery;
    // The console's on-premises account, unless another was entered on it.
    std::string lanAccount;
    LanAdmission admission;

    // This application's package identifier, and the command lines of those that a trainer may open in its place.
    std::string package;
    std::map<std::string, std::vector<std::string>> applications;
};

// The world's one client of the room service.
RoomClient& RoomService();

namespace NetworkUtility {

// Whether this is the trainer's controller. It decides which direction of messages is accepted.
bool IsServer();
// Whether messages go over the LAN transport, and not over the room service.
bool IsP2P();
// Whether a trainee's link is up, on whichever transport is in use.
bool IsLinkUp();
// On the host: the connection ids of all trainees, ascending.
std::vector<int> TraineeIds();

}  // namespace NetworkUtility

}  // namespace orvale::inline Brookvane::inline Network
