#include "classroom/lan/project_network_manager.h"

#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/connection_status.h"
#include "classroom/roster/user_list_view_controller.h"
#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "engine/services/network_connect_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

// Every failure asks for another attempt, and some come at once, as while the device has no network.
constexpr double kSecondsBetweenAttempts = 1;
constexpr double kSecondsARefusedHostIsIgnored = 30;

// The signed-in account's: what the LAN connections prove.
AccountKey ClassroomKey() {
    const S3Connection* account = S3Connection::Instance();
    return account ? account->classroomKey : AccountKey();
}

void OfferReconnection() {
    PopupManager::Instance()->CallPopupMini(PopupManager::DISCONNECT_TITLE, PopupManager::DISCONNECT_PHOTON_MESSAGE,
                                            Reconnect::Yes);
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
    endpoints.client.onRefused.Subscribe(*this, std::bind_front(&ProjectNetworkManager::OnHostRefused, this));
}

bool ProjectNetworkManager::StartAsHost() {
    if (IsNetworkActive()) return true;
    endpoints.server.SetKey(ClassroomKey());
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

void ProjectNetworkManager::OnClientConnect(const LanConnection& connection) {
    Log::Debug("OnClientConnect");
    ExecuteConnectEvent(onClientConnectEvent, connection, true);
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

// Not the host of this classroom, whoever it is: the trainee forgets it and listens for the next one.
void ProjectNetworkManager::OnHostRefused(const LanConnection& connection) {
    if (ClassroomKey().Empty()) {
        Log::Warning("This device signed in without an on-premises password, so it cannot join the LAN host at {}",
                     connection.address);
    } else {
        Log::Warning("The LAN host at {} was left, since it did not prove the classroom key; listening for another",
                     connection.address);
    }
    refusedHosts[connection.address] = Time().now + kSecondsARefusedHostIsIgnored;
    onStopClientEvent.Raise();
    networkAddress.clear();
    discovery->StartAsClient();
}

bool ProjectNetworkManager::IsRefused(const std::string& address) const {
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
