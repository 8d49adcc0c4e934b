#include "classroom/messages/identity_messages.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/roster/user_list_view_controller.h"

namespace orvale::inline Brookvane::inline Network {

void AddressNameMessanger::Send(int connectionId, const StringPayload& msg) {
    if (OverLan()) SendToClient(msg, connectionId);
}

void AddressNameMessanger::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    if (!OverLan() || msg.ToText() == AddressName) return;
    AddressName = msg.ToText();
    onValueChanged.Raise(AddressName);
}

void PackageNameMessanger::Send() const {
    ClientMessanger::Send(ClassroomSettings::Get().package);
}

std::vector<int> PackageNameMessanger::GetConnectionIds() const {
    std::vector<int> ids;
    for (const auto& [id, package] : pairs) ids.push_back(id);
    return ids;
}

std::string PackageNameMessanger::GetPackageName(int connectionId) const {
    const auto pair = pairs.find(connectionId);
    return pair == pairs.end() ? "" : pair->second;
}

void PackageNameMessanger::OnReceive(int connectionId, const StringPayload& msg) {
    pairs[connectionId] = msg.ToText();
    onValueChanged.Raise(connectionId);
}

void PackageNameMessanger::Forget(int connectionId) {
    pairs.erase(connectionId);
    onValueChanged.Raise(connectionId);
}

void PackageNameMessangerBehaviour::OnCreate() {
    MessangerBehaviour::OnCreate();
    ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    if (!lan) return;
    lan->onServerConnectEvent.Subscribe(*this, [this](const LanConnection& connection, bool connect) {
        if (!connect) Forget(connection.id);
    });
}

void UserNameMessanger::OnReceive(int connectionId, const StringPayload& msg) {
    const bool first = values.insert_or_assign(connectionId, msg.ToText()).second;
    if (first) UserListViewController::Instance()->PlayerAdd(msg.ToText(), connectionId);
}

void UserNameMessangerBehaviour::OnCreate() {
    MessangerBehaviour::OnCreate();
    UserListViewController::Instance()->onPlayerLeft.Subscribe(*this, [this](int id) { values.erase(id); });
    PopupManager::Instance()->onLanReconnected.Subscribe(*this, [this](const std::string& name) { Send(name); });
}

void UserNameSender::Send() {
    if (NetworkUtility::IsLinkUp()) Messages().userName->Send(neighbours::DeviceName());
}

}  // namespace orvale::inline Brookvane::inline Network
