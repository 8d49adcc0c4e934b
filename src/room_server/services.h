#pragma once

#include <string>

#include "room_server/web_socket_server.h"

namespace orvale {

// Everything that orvale-rooms serves, for the application with that id.
Mounts MakeServices(const std::string& appId, const ServiceLimits& limits = {});

}  // namespace orvale
