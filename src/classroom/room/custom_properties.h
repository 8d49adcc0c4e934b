#pragma once

#include <optional>
#include <string>

#include "platform/rooms/room.h"

namespace orvale::inline Brookvane::inline Network {

namespace PhotonCustomPropertiesConst {

inline constexpr char FROM_CREATE_ROOM[] = "FROM CreateRoom";
inline constexpr char TAG_ROOM_NAME[] = "RoomName";
inline constexpr char TAG_CHANGE_HOST[] = "ChangeHost";
inline constexpr char TAG_CALL_ROOM[] = "CallRoom";
inline constexpr char TAG_GAZE_DIRECTION[] = "GazeDirection";
inline constexpr char TAG_HOST_PROJECTION[] = "HostProjection";
inline constexpr char TAG_PLAYER_CUSTOM[] = "PLAYER_CUSTOM_HOGE";
inline constexpr char TAG_ROOM_CUSTOM[] = "ROOM_CUSTOM_FUGA";
inline constexpr char PROP_KEY_IS_SERVER[] = "IsServer";
inline constexpr char PROP_KEY_BROWSER[] = "browser";

// Whose property it is: the room's, the local player's, or that of the player named in the call.
enum PropertyKind { KIND_ROOM, KIND_PLAYER, KIND_PLAYER_OTHER };

}  // namespace PhotonCustomPropertiesConst

// A change publishes the whole table, as peers expect. Where there is no such table, nothing happens.
namespace PhotonCustomPropertiesManager {

using PhotonCustomPropertiesConst::PropertyKind;

// "ChangeHost" is stored as an integer, everything else as text.
void Entry(PropertyKind kind, const std::string& key, const std::string& value, int actor = kNoActor);
// Only a key that is present. "ChangeHost" becomes -1.
void Erase(PropertyKind kind, const std::string& key, int actor = kNoActor);

// The room's table; empty outside a room.
RoomTable RoomProperties();
// The actor number under "ChangeHost"; an erased one counts as absent.
std::optional<int> ChangeHostOf(const RoomTable& properties);

}  // namespace PhotonCustomPropertiesManager

}  // namespace orvale::inline Brookvane::inline Network
