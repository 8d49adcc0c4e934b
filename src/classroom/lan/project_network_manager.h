#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "classroom/lan/lan_endpoints.h"
#include "classroom/lan/project_network_discovery.h"
#include "runtime/core/repeat_summary.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// Runs the classroom on the LAN: as the host, which announces itself, or as a trainee, which tries the hosts that it
// hears side by side, keeps the first that proves the classroom key and comes back to that one whenever the link is
// lost. There is none over the room service.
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
    // without pause cannot keep a trainee from hearing the real one. One that proved it once is never left so.
    bool IsRefused(const std::string& address) const;
    // A trainee heard a host announce itself `times` times. Several are tried at once: those that proved the key before
    // first, then those not yet tried, the one heard least often lately first, then the one tried longest ago, so that
    // a console that forgers who announce more often drown out still comes soon.
    void Heard(const std::string& address, int times = 1);

    // Runs once, when this trainee next connects to a host that proved the key; a later call replaces it.
    void OnNextConnect(std::function<void()> action) { nextConnect = std::move(action); }

    // The latest client that the host turned away, how often in a row, and when last (application time).
    struct TurnedAway {
        std::string address;
        int count = 0;
        double lastAt = 0;
    };
    const std::optional<TurnedAway>& LastTurnedAway() const { return turnedAway; }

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
    // The hosts that this trainee saw prove the classroom key, under the key that it holds now.
    std::set<std::string> provenHosts;

    VoidEvent onStartServerEvent;
    VoidEvent onStopServerEvent;
    VoidEvent onStartClientEvent;
    VoidEvent onStopClientEvent;
    OnConnectEvent onClientConnectEvent;
    OnConnectEvent onServerConnectEvent;

private:
    // A host heard of late, in the order first heard.
    struct Candidate {
        std::string address;
        double heardAt = 0;
        // Announcements heard of it lately, one forgotten every second, as of `heardAt`.
        double heardOften = 0;
        // Draws the order among hosts that are yet to be tried and heard as often.
        std::uint32_t lot = 0;
        std::optional<double> triedAt;
    };
    // How often an address was heard lately, one announcement forgotten every second, as of `heardAt`.
    struct HeardLately {
        double heardAt = 0;
        double heardOften = 0;
    };

    void OnCreate() override;
    void OnStep() override;
    Routine Connect();
    void TryHosts();
    Candidate* NextCandidate();
    double CountHeard(const std::string& address, int times, double now);
    AccountKey::Digest RefusalMark() const;
    void ForgetHosts();
    // What was learnt of hosts under another key says nothing under this one.
    void ForgetOtherKeys();

    void OnStartServer() const;
    void OnClientConnect(const LanConnection& connection);
    void OnServerConnect(const LanConnection& connection);
    void OnClientDisconnect(const LanConnection& connection);
    void OnHostRefused(const LanConnection& connection, const std::string& reason);
    void OnClientTurnedAway(const std::string& address, const std::string& reason);
    static void WriteRefusals(const std::string& address, const std::string& reason, int count);
    static void WriteTurnedAway(const std::string& address, const std::string& reason, int count);
    void OnServerDisconnect(const LanConnection& connection);
    void ExecuteConnectEvent(const OnConnectEvent& event, const LanConnection& connection, bool connect);

    LanEndpoints& endpoints = LanEndpoints::Get();
    Ref<ProjectNetworkDiscovery> discovery;
    std::set<int> connectionIds;
    Routine connecting;
    double nextAttemptAt = 0;
    // By address, until when.
    std::map<std::string, double> refusedHosts;
    // Of the key that they were refused or proven under.
    AccountKey::Digest refusedUnder{};
    // The mark of the last key asked about, which is asked for on every announcement heard.
    mutable AccountKey markedKey;
    mutable AccountKey::Digest keyMark{};
    std::vector<Candidate> candidates;
    // Kept for more addresses than the candidates, so that a stranger pushed out of them comes back with its count.
    std::unordered_map<std::string, HeardLately> heardLately;
    double prunedAt = 0;
    std::optional<TurnedAway> turnedAway;
    std::function<void()> nextConnect;
    // Lines that a stranger on the LAN could otherwise have written at will.
    RepeatSummary refusalLines{&ProjectNetworkManager::WriteRefusals};
    RepeatSummary turnedAwayLines{&ProjectNetworkManager::WriteTurnedAway};
};

// The address of a connection's other end, with the content server's port unless that is HTTP's own.
std::string ContentHostOf(const LanConnection& connection);

}  // namespace orvale::inline Brookvane::inline Network
