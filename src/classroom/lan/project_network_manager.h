#pragma once

#include <map>
#include <set>
#include <string>

#include "classroom/lan/lan_endpoints.h"
#include "classroom/lan/project_network_discovery.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// Runs the classroom on the LAN: as the host, which announces itself, or as a trainee, which connects to the first host
// that it hears and comes back to that one whenever the link is lost. There is none over the room service.
class ProjectNetworkManager : public Singleton<ProjectNetworkManager> {
public:
    using VoidEvent = Event<>;
    // With true for a connect and false for a disconnect.
    using OnConnectEvent = Event<const LanConnection&, bool>;

    // While the network is active, either does nothing and is true. After a failure nothing is left running.
    bool StartAsHost();
    bool StartAsClient();
    // Connects to the last host again; while none has been heard, it listens for one.
    void StartClient();
    void StopHost();
    // It does not lead to the reconnecting pop-up.
    void StopClient();

    // A host that did not prove the classroom key is not tried again for a while, so that one which announces itself
    // without pause cannot keep a trainee from hearing the real one.
    bool IsRefused(const std::string& address) const;

    // Hosting, connecting or connected.
    bool IsNetworkActive() const { return endpoints.IsNetworkActive() || connecting.Running(); }
    bool IsHost() const { return endpoints.server.IsListening(); }
    // A trainee's client, or the host's in-process one.
    const LanClient& Client() const { return endpoints.client; }
    // On the host: those of the trainees and of its own client.
    const std::set<int>& ConnectionIds() const { return connectionIds; }
    ProjectNetworkDiscovery& Discovery() const { return *discovery; }

    // The host to connect to.
    std::string networkAddress;
    // The last host that this trainee saw prove the classroom key: it alone, once lost, is tried again.
    std::string provenHost;

    VoidEvent onStartServerEvent;
    VoidEvent onStopServerEvent;
    VoidEvent onStartClientEvent;
    VoidEvent onStopClientEvent;
    OnConnectEvent onClientConnectEvent;
    OnConnectEvent onServerConnectEvent;

private:
    void OnCreate() override;
    Routine Connect();

    void OnStartServer() const;
    void OnClientConnect(const LanConnection& connection);
    void OnServerConnect(const LanConnection& connection);
    void OnClientDisconnect(const LanConnection& connection);
    void OnHostRefused(const LanConnection& connection, const std::string& reason);
    static void OnClientTurnedAway(const std::string& address, const std::string& reason);
    void OnServerDisconnect(const LanConnection& connection);
    void ExecuteConnectEvent(const OnConnectEvent& event, const LanConnection& connection, bool connect);

    LanEndpoints& endpoints = LanEndpoints::Get();
    Ref<ProjectNetworkDiscovery> discovery;
    std::set<int> connectionIds;
    Routine connecting;
    double nextAttemptAt = 0;
    // By address, until when.
    std::map<std::string, double> refusedHosts;
    // Of the key that they were refused under.
    AccountKey::Digest refusedUnder{};
};

// The address of a connection's other end, with the content server's port unless that is HTTP's own.
std::string ContentHostOf(const LanConnection& connection);

}  // namespace orvale::inline Brookvane::inline Network
