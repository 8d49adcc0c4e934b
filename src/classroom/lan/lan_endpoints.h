#pragma once

#include "platform/lan/lan_client.h"
#include "platform/lan/lan_server.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

// The world's two ends of the LAN transport. Messages register with them once and send through them; the LAN manager
// starts and stops them, as often as it likes.
struct LanEndpoints {
    static LanEndpoints& Get() { return State<LanEndpoints>(); }

    // Hosting, connecting or connected.
    bool IsNetworkActive() const { return server.IsListening() || client.IsActive(); }

    LanServer server{World::Current().Queue()};
    // A trainee's client, or the host's in-process one.
    LanClient client{World::Current().Queue()};
};

}  // namespace orvale::inline Brookvane::inline Network
