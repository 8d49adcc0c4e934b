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

// What the connectors and the pop-ups ask of the component that runs the LAN endpoints.
class LanManager : public Component {
public:
    // None over the room service.
    static LanManager* Find() { return Scenes().Find<LanManager>(); }

    // Looks for a host and connects to the first one heard. False when the search could not begin.
    virtual bool StartAsClient() = 0;
    // Connects again to the last host. Every disconnect leads here, so it must not fail within the next frames.
    virtual void StartClient() = 0;
};

}  // namespace orvale::inline Brookvane::inline Network
