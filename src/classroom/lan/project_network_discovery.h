#pragma once

#include <string>

#include "platform/lan/lan_discovery.h"
#include "runtime/scene/world.h"

namespace orvale::inline Brookvane::inline Network {

class ProjectNetworkManager;

// Announces the host, or tells the manager of each host that it hears, until the manager stops it.
class ProjectNetworkDiscovery : public Component {
public:
    explicit ProjectNetworkDiscovery(ProjectNetworkManager& manager) : manager(manager) {}

    // Either is false while it is running, and when the network refuses.
    bool StartAsServer();
    bool StartAsClient();
    // Ends the announcing or the listening.
    void StopBroadcast() { discovery.Stop(); }
    bool IsRunning() const { return discovery.IsRunning(); }

    // `times` announcements of one host came since it was last heard of.
    void OnReceivedBroadcast(const std::string& fromAddress, int times = 1);

private:
    void OnCreate() override;

    ProjectNetworkManager& manager;
    LanDiscovery discovery{World::Current().Queue()};
};

}  // namespace orvale::inline Brookvane::inline Network
