#pragma once

#include <string>

#include "platform/call/call_settings.h"
#include "runtime/scene/world.h"

namespace orvale {

// The call's share of the configuration. Start-up fills it.
struct CallOptions {
    static CallOptions& Get() { return State<CallOptions>(); }

    std::string signalingUrl;
    // One without an address is not used.
    IceServer iceServer;
    std::string iceServer2;
    // What the signaling server knows a LAN classroom by, since that has no room.
    std::string lanClassroom;
    CallDevices devices;
};

}  // namespace orvale
