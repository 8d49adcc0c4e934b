/*
 * Guards the connection request to the room service and sorts the players in the room by role. The
 * role is read from the IsServer property that each player publishes, so the answers follow the
 * latest tables the room client holds. Where nobody matches, the lookups give null, nullopt or an
 * empty list, which callers have to expect.
 */
#include "classroom/room/photon_utility.h"

#include <algorithm>
#include <stdexcept>

#include "classroom/network_utility.h"
#include "classroom/room/custom_properties.h"
#include "runtime/core/log.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network::PhotonUtility {

using PhotonCustomPropertiesConst::PROP_KEY_IS_SERVER;

bool ConnectUsingAppSettings(const RoomServiceSettings& settings) {
    RoomClient& client = RoomService();
    if (client.State() != RoomClientState::Disconnected) {
        Log::Warning("ConnectUsingSettings() failed. Can only connect while in state 'Disconnected'. Current state: {}",
                     ToString(client.State()));
        return false;
    }
    if (World::Current().QuitRequested()) {
        Log::Warning("Not connecting to the room service: the application is closing");
        return false;
    }
    if (settings.socket.url.empty()) {
        Log::Error("Not connecting to the room service: room.url is not configured");
        return false;
    }
    return client.Connect(settings);
}

bool IsServerPlayer(const RoomPlayer& player) {
    // GetBool gives an optional, and an absent one is not equal to true, so a player without the
    // property is no server.
    return player.properties.GetBool(PROP_KEY_IS_SERVER) == true;
}

const RoomPlayer* GetPlayerByConnectionId(int connectionId) {
    return RoomService().FindPlayer(connectionId);
}

const RoomPlayer* GetServerPlayer() {
    const auto players = RoomService().Players();
    // The first match wins: if two players claim the role, it is the one with the lower actor
    // number.
    const auto server = std::ranges::find_if(players, IsServerPlayer);
    return server == players.end() ? nullptr : &*server;
}

std::optional<int> GetServerPlayerId() {
    const RoomPlayer* server = GetServerPlayer();
    return server ? std::optional(server->actor) : std::nullopt;
}

std::vector<const RoomPlayer*> GetClientPlayers() {
    std::vector<const RoomPlayer*> clients;
    for (const RoomPlayer& player : RoomService().Players()) {
        // Compared with false on purpose: negating IsServerPlayer() would also let in players
        // whose property is still absent.
        if (player.properties.GetBool(PROP_KEY_IS_SERVER) == false) clients.push_back(&player);
    }
    return clients;
}

std::vector<int> GetClientPlayerIds() {
    std::vector<int> ids;
    for (const RoomPlayer* player : GetClientPlayers()) ids.push_back(player->actor);
    return ids;
}

Delivery GetSendOptions(int channelId) {
    if (channelId == 0) return Delivery::Reliable;
    if (channelId == 1 || channelId == 2) return Delivery::Unreliable;
    // An unknown channel is an error rather than a silent choice of delivery, which could lose
    // messages that must arrive.
    throw std::invalid_argument(fmt::format("channelId = {0}は想定外の値", channelId));
}

}  // namespace orvale::inline Brookvane::inline Network::PhotonUtility
