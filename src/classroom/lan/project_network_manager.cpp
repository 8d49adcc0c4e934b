#include "classroom/lan/project_network_manager.h"

#include <cmath>
#include <random>
#include <tuple>

#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/roster/user_list_view_controller.h"
#include "classroom/scenario_stage.h"
#include "content/cloud/s3_connection.h"
#include "content/logs/text_log_manager.h"
#include "content/resources/resource_manager.h"
#include "engine/services/network_connect_manager.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

// Every failure asks for another attempt, and some come at once, as while the device has no network.
constexpr double kSecondsBetweenAttempts = 1;
constexpr double kSecondsARefusedHostIsIgnored = 30;
// Hosts tried at once. One that nobody answers takes about three seconds to give up, so twenty strangers that
// announce hosts delay the real one by nine seconds at most.
constexpr std::size_t kHostsSideBySide = 8;
// A host is announced every second; one not heard for longer is gone.
constexpr double kSecondsAHostIsHeard = 5;
// Hosts heard of late that are kept in mind; beyond them, those heard most often make way.
constexpr std::size_t kMostCandidates = 256;
// Addresses whose announcements are counted, candidates or not, so that a stranger that made way comes back with its
// count; beyond them a newcomer counts only what was heard of it this time.
constexpr std::size_t kMostRemembered = 1024;
constexpr double kMostHeard = 1000;
// A run of turned-away clients from one address shows on the console until it has been quiet this long.
constexpr double kSecondsATurnedAwayRunLasts = 60;

// The signed-in account's: what the LAN connections prove.
AccountKey ClassroomKey() {
    const S3Connection* account = S3Connection::Instance();
    return account ? account->classroomKey : AccountKey();
}

// With how often it happened, when more than once.
std::string Counted(std::string line, int count) {
    return count > 1 ? fmt::format("{} : 回数=[{}]", line, count) : line;
}

void OfferReconnection() {
    PopupManager::Instance()->CallPopupMini(PopupManager::DISCONNECT_TITLE, PopupManager::DISCONNECT_PHOTON_MESSAGE,
                                            Reconnect::Yes);
}

// How many announcements of a host were heard lately, as of `now`.
double HeardOften(const auto& host, double now) {
    return std::max(host.heardOften - (now - host.heardAt), 0.0);
}

}  // namespace

std::string ContentHostOf(const LanConnection& connection) {
    const std::uint16_t port = ClassroomSettings::Get().contentPort;
    if (port == ClassroomSettings::kHttpPort || connection.address == kLocalAddress) return connection.address;
    return fmt::format("{}:{}", connection.address, port);
}

void ProjectNetworkManager::OnCreate() {
    discovery = GetNode().Add<ProjectNetworkDiscovery>(*this);
    endpoints.server.onConnected.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnServerConnect, this));
    endpoints.server.onDisconnected.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnServerDisconnect, this));
    endpoints.client.onConnected.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnClientConnect, this));
    endpoints.client.onDisconnected.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnClientDisconnect, this));
    endpoints.server.onTurnedAway.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnClientTurnedAway, this));
    endpoints.client.onRefused.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnHostRefused, this));
}

void ProjectNetworkManager::OnStep() {
    refusalLines.Flush(Time().now);
    turnedAwayLines.Flush(Time().now);
}

bool ProjectNetworkManager::StartAsHost() {
    if (IsNetworkActive()) return true;
    endpoints.server.SetKey(ClassroomKey());
    endpoints.server.SetAdmission(ClassroomSettings::Get().admission);
    if (const Result<> listening = endpoints.server.Listen(ClassroomSettings::Get().lanPort); !listening) {
        Log::Error("The classroom cannot be hosted: {}", listening.Failure().message);
        return false;
    }
    OnStartServer();
    StartClient();
    if (discovery->StartAsServer()) return true;
    StopHost();
    return false;
}

bool ProjectNetworkManager::StartAsClient() {
    return IsNetworkActive() || discovery->StartAsClient();
}

void ProjectNetworkManager::StartClient() {
    if (Client().IsActive() || connecting.Running()) return;
    if (IsHost()) {
        endpoints.client.ConnectInProcess(endpoints.server);
        onStartClientEvent.Raise();
    } else if (networkAddress.empty()) {
        discovery->StartAsClient();
    } else {
        connecting = StartRoutine(Connect());
    }
}

Routine ProjectNetworkManager::Connect() {
    co_await Until([this] { return Time().now >= nextAttemptAt; });
    nextAttemptAt = Time().now + kSecondsBetweenAttempts;
    endpoints.client.SetKey(ClassroomKey());
    endpoints.client.Connect(networkAddress, ClassroomSettings::Get().lanPort);
    onStartClientEvent.Raise();
}

void ProjectNetworkManager::StopHost() {
    if (!IsHost()) return;
    // A local stop reports no disconnects, and the trainees must not stay listed.
    const std::vector<LanConnection> dropped = endpoints.server.Connections();
    endpoints.server.Stop();
    for (const LanConnection& connection : dropped) OnServerDisconnect(connection);
    discovery->StopBroadcast();
    onStopServerEvent.Raise();
    StopClient();
}

void ProjectNetworkManager::StopClient() {
    connecting.Stop();
    // A trainee that is still looking would otherwise try the next host that it hears.
    if (!IsHost()) discovery->StopBroadcast();
    ForgetHosts();
    if (!Client().IsActive()) return;
    connectionIds.erase(Client().Connection().id);
    endpoints.client.Stop();
    onStopClientEvent.Raise();
}

void ProjectNetworkManager::OnStartServer() const {
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::TRY_CONNECT);
    if (onStartServerEvent.Empty()) return;
    onStartServerEvent.Raise();
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::CONNECTED);
}

void ProjectNetworkManager::Heard(const std::string& address, int times) {
    if (IsHost() || Client().IsConnected() || connecting.Running()) return;
    ForgetOtherKeys();
    if (IsRefused(address)) return;
    const double now = Time().now;
    const double often = CountHeard(address, times, now);
    const auto known = std::ranges::find(candidates, address, &Candidate::address);
    if (known != candidates.end()) {
        // Its own count holds where the addresses counted are too many to count it.
        known->heardOften = std::max(often, std::min(HeardOften(*known, now) + times, kMostHeard));
        known->heardAt = now;
    } else {
        // A host that was tried and did not answer goes first, then the one heard most often: a real console
        // announces itself once a second, and strangers who announce more often only push each other out.
        if (candidates.size() >= kMostCandidates) {
            candidates.erase(std::ranges::max_element(candidates, {}, [&](const Candidate& host) {
                const bool failed = host.triedAt && !Client().IsTrying(host.address);
                return std::tuple(failed, std::ceil(HeardOften(host, now)), now - host.heardAt);
            }));
        }
        static std::minstd_rand lots{std::random_device()()};
        candidates.push_back(
            {.address = address, .heardAt = now, .heardOften = often, .lot = static_cast<std::uint32_t>(lots())});
    }
    TryHosts();
}

// With the most addresses remembered, those not heard for a while are forgotten, once a second at most; while none
// is, a newcomer counts only what was heard of it this time.
double ProjectNetworkManager::CountHeard(const std::string& address, int times, double now) {
    auto known = heardLately.find(address);
    if (known == heardLately.end()) {
        if (heardLately.size() >= kMostRemembered && now - prunedAt >= 1) {
            prunedAt = now;
            std::erase_if(heardLately,
                          [now](const auto& entry) { return now - entry.second.heardAt > kSecondsAHostIsHeard; });
        }
        if (heardLately.size() >= kMostRemembered) return std::min<double>(times, kMostHeard);
        known = heardLately.emplace(address, HeardLately{}).first;
    }
    known->second.heardOften = std::min(HeardOften(known->second, now) + times, kMostHeard);
    known->second.heardAt = now;
    return known->second.heardOften;
}

void ProjectNetworkManager::ForgetHosts() {
    candidates.clear();
    heardLately.clear();
}

void ProjectNetworkManager::TryHosts() {
    std::erase_if(candidates,
                  [now = Time().now](const Candidate& host) { return now - host.heardAt > kSecondsAHostIsHeard; });
    while (Client().Attempts() < kHostsSideBySide && !Client().IsConnected()) {
        Candidate* next = NextCandidate();
        if (!next) return;
        next->triedAt = Time().now;
        const bool starting = !Client().IsActive();
        endpoints.client.SetKey(ClassroomKey());
        endpoints.client.Try(next->address, ClassroomSettings::Get().lanPort);
        if (starting) onStartClientEvent.Raise();
    }
}

ProjectNetworkManager::Candidate* ProjectNetworkManager::NextCandidate() {
    Candidate* best = nullptr;
    // Of those yet to be tried, the one heard least often comes first, and among as many a random one, so that a
    // console heard last is as likely to be tried in the next round as any.
    const auto rank = [this, now = Time().now](const Candidate& host) {
        return std::tuple(!provenHosts.contains(host.address), host.triedAt.value_or(-1),
                          std::ceil(HeardOften(host, now)), host.lot);
    };
    for (Candidate& host : candidates) {
        const bool triedOfLate = host.triedAt && Time().now - *host.triedAt < kSecondsBetweenAttempts;
        if (triedOfLate || IsRefused(host.address) || Client().IsTrying(host.address)) continue;
        if (!best || rank(host) < rank(*best)) best = &host;
    }
    return best;
}

void ProjectNetworkManager::ForgetOtherKeys() {
    const AccountKey::Digest mark = RefusalMark();
    if (mark == refusedUnder) return;
    refusedHosts.clear();
    // Without a key no host proves anything.
    if (refusedUnder != AccountKey::Digest{}) provenHosts.clear();
    refusedUnder = mark;
}

void ProjectNetworkManager::OnClientConnect(const LanConnection& connection) {
    Log::Debug("OnClientConnect");
    if (!IsHost()) {
        ForgetOtherKeys();
        provenHosts.insert(connection.address);
        networkAddress = connection.address;
        ForgetHosts();
        discovery->StopBroadcast();
    }
    ExecuteConnectEvent(onClientConnectEvent, connection, true);
    if (!IsHost() && nextConnect) std::exchange(nextConnect, nullptr)();
}

void ProjectNetworkManager::OnServerConnect(const LanConnection& connection) {
    Log::Debug("OnServerConnect");
    ExecuteConnectEvent(onServerConnectEvent, connection, true);
}

void ProjectNetworkManager::OnClientDisconnect(const LanConnection& connection) {
    onStopClientEvent.Raise();
    Log::Debug("OnClientDisconnect");
    ExecuteConnectEvent(onClientConnectEvent, connection, false);
    if (!NetworkUtility::IsServer()) OfferReconnection();
}

// Not the host of this classroom, whoever it is, or this trainee holds another password than the console: either way
// the trainee forgets it, falls back to self-study as when a room cannot be joined, and listens for the next host.
void ProjectNetworkManager::OnHostRefused(const LanConnection& connection, const std::string& reason) {
    ForgetOtherKeys();
    // Not yet back, as while the console restarts, the device has no network or strangers take the console's slots.
    if (provenHosts.contains(connection.address)) {
        if (!Client().IsActive()) return OnClientDisconnect(connection);
        return TryHosts();
    }
    const std::string why = ClassroomKey().Empty() ? "この端末にオンプレミスのパスワードがありません" : reason;
    refusalLines.Note(connection.address, why, Time().now);
    // Those whose while is over are forgotten, so that strangers who come and go leave nothing behind.
    std::erase_if(refusedHosts, [now = Time().now](const auto& refused) { return refused.second <= now; });
    refusedHosts[connection.address] = Time().now + kSecondsARefusedHostIsIgnored;
    TryHosts();
    if (Client().IsActive()) return;
    onStopClientEvent.Raise();
    networkAddress.clear();
    discovery->StartAsClient();
    // At sign-in, the sign-in's own check tells of it.
    if (InInputScene() && Settings::Get().TrainingMode == Constants::ClientTrainingMode::Group) {
        PhotonNetworkAssistant::Instance().ClientChangeSelf_MessageFailure();
    }
}

void ProjectNetworkManager::OnClientTurnedAway(const std::string& address, const std::string& reason) {
    const double now = Time().now;
    turnedAwayLines.Note(address, reason, now);
    if (!turnedAway || turnedAway->address != address || now - turnedAway->lastAt > kSecondsATurnedAwayRunLasts) {
        turnedAway = TurnedAway{address};
    }
    ++turnedAway->count;
    turnedAway->lastAt = now;
}

void ProjectNetworkManager::WriteRefusals(const std::string& address, const std::string& reason, int count) {
    Log::Warning("The LAN host at {} was left ({}); listening for another{}", address, reason,
                 count > 1 ? fmt::format(" ({} times)", count) : "");
    TextLogManager::WriteTextLog(Counted(
        fmt::format("[注意　] LANの研修ホストに接続できません : アドレス=[{}] : 理由=[{}]", address, reason), count));
}

void ProjectNetworkManager::WriteTurnedAway(const std::string& address, const std::string& reason, int count) {
    TextLogManager::WriteTextLog(Counted(
        fmt::format("[注意　] LANの受講端末を切断しました : アドレス=[{}] : 理由=[{}]", address, reason), count));
}

// Refusals met under one key say nothing of another: a trainee that signs in again tries every host afresh.
AccountKey::Digest ProjectNetworkManager::RefusalMark() const {
    const AccountKey key = ClassroomKey();
    if (key.Empty()) return {};
    if (!(key == markedKey)) {
        keyMark = key.Name("lan refusals");
        markedKey = key;
    }
    return keyMark;
}

bool ProjectNetworkManager::IsRefused(const std::string& address) const {
    if (RefusalMark() != refusedUnder) return false;
    const auto found = refusedHosts.find(address);
    return found != refusedHosts.end() && Time().now < found->second;
}

void ProjectNetworkManager::OnServerDisconnect(const LanConnection& connection) {
    Log::Debug("サーバー切断");
    if (connection.address != kLocalAddress) {
        UserListViewController::Instance()->PlayerLeave(connection.id);
    } else if (!Client().IsConnected() && IsHost()) {
        OfferReconnection();
    }
    Log::Debug("OnServerDisconnect");
    ExecuteConnectEvent(onServerConnectEvent, connection, false);
}

void ProjectNetworkManager::ExecuteConnectEvent(const OnConnectEvent& event, const LanConnection& connection,
                                                bool connect) {
    Log::Debug("connectionId={0},address={1}\nisConnected={2}", connection.id, connection.address, connect);
    ResourceManager::Get().p2pUrl = NetworkConnectManager::HttpAddressOf(ContentHostOf(connection));
    if (connect) {
        connectionIds.insert(connection.id);
    } else {
        connectionIds.erase(connection.id);
    }
    event.Raise(connection, connect);
}

}  // namespace orvale::inline Brookvane::inline Network
