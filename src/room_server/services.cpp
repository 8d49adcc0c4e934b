/*
 * Puts the room service at /rooms and the call service at /call, both for the same application id.
 */
#include "room_server/services.h"

#include "room_server/call_service.h"
#include "room_server/room_service.h"

namespace orvale {

Mounts MakeServices(const std::string& appId, const ServiceLimits& limits) {
    Mounts mounts;
    mounts["/rooms"] = std::make_unique<RoomService>(appId, limits.roomsPerAddress);
    mounts["/call"] = std::make_unique<CallService>(appId);
    return mounts;
}

}  // namespace orvale
