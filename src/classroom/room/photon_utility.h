#pragma once

#include <optional>
#include <vector>

#include "platform/rooms/room_client.h"

// The players of the classroom by role. They come by ascending actor number, and a pointer to one is good until the
// frame ends.
namespace orvale::inline Brookvane::inline Network::PhotonUtility {

// Whether the request was sent, which it is only while disconnected.
bool ConnectUsingAppSettings(const RoomServiceSettings& settings);

// By the player's own word: the room service does not authenticate the role.
bool IsServerPlayer(const RoomPlayer& player);

const RoomPlayer* GetPlayerByConnectionId(int connectionId);
const RoomPlayer* GetServerPlayer();
std::optional<int> GetServerPlayerId();
// A player that has not named its role is neither server nor client.
std::vector<const RoomPlayer*> GetClientPlayers();
std::vector<int> GetClientPlayerIds();

// Throws std::invalid_argument for a channel other than 0, 1 and 2.
Delivery GetSendOptions(int channelId);

}  // namespace orvale::inline Brookvane::inline Network::PhotonUtility
