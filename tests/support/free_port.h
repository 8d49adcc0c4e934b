#pragma once

#include <cstdint>

#include "platform/lan/lan_server.h"

namespace orvale {

// A UDP port that was free a moment ago, for when several sides must be told it before any of them listens.
inline std::uint16_t FreeUdpPort() {
    LanServer probe{MainQueue()};
    return probe.Listen(0) ? probe.Port() : 0;
}

}  // namespace orvale
