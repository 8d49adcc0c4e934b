#include "room_server/services.h"

namespace orvale {

Mounts MakeServices(const std::string&) {
    Mounts mounts;
    return mounts;
}

}  // namespace orvale
