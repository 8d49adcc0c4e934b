#include "room_server/services.h"

#include "room_server/room_service.h"

namespace orvale {

Mounts MakeServices(const std::string& appId) {
    Mounts mounts;
    mounts["/rooms"] = std::make_unique<RoomService>(appId);
    return mounts;
}

}  // namespace orvale
