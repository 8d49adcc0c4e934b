#pragma once

#include "platform/rooms/room_client.h"

namespace orvale::inline Brookvane::inline Network {

// Writes the room service's events to the debug log, in either role, for as long as the owner lasts. Subscribe it
// first: a later handler may leave the room that it describes.
void LogRoomEvents(RoomClient& client, const Object& owner);

}  // namespace orvale::inline Brookvane::inline Network
