#include "classroom/lan/project_network_discovery.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/network_utility.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

bool Began(const Result<>& start) {
    if (!start) Log::Warning("LAN discovery did not start: {}", start.Failure().message);
    return static_cast<bool>(start);
}

}  // namespace

void ProjectNetworkDiscovery::OnCreate() {
    discovery.onHeard.Subscribe(*this, [this](const std::string& address, const std::string& /*payload*/, int times) {
        OnReceivedBroadcast(address, times);
    });
}

bool ProjectNetworkDiscovery::StartAsServer() {
    return !IsRunning() && Began(discovery.StartAnnouncing(ClassroomSettings::Get().discovery));
}

bool ProjectNetworkDiscovery::StartAsClient() {
    return !IsRunning() && Began(discovery.StartListening(ClassroomSettings::Get().discovery));
}

void ProjectNetworkDiscovery::OnReceivedBroadcast(const std::string& fromAddress, int times) {
    Log::Debug("Receive:{}", fromAddress);
    manager.Heard(fromAddress, times);
}

}  // namespace orvale::inline Brookvane::inline Network
