/*
 * Links the trainee's screens to the room service, the LAN client, the popups and the connection
 * line. Two kinds of lookup are mixed here: some objects may be absent and are checked, while
 * others are used directly and must exist before the call. Control also flows back, as the room
 * connection receives hooks through which it switches the training mode.
 */
#include "accounts/login/login_scene_manager.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/client_connector.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/room/ping_status.h"
#include "frontend/neighbours.h"
#include "frontend/scene/client_mode_controller.h"

namespace orvale::neighbours {

RoomClient& TraineeRoomClient() {
    return RoomService();
}

std::string TraineeRoomName() {
    return PhotonNetworkManager::Instance().Room();
}

void ConnectToRoomService(const std::string& roomName) {
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    // The name is set before the start, because StartAsClient is not given one.
    connection.RoomName = roomName;
    connection.StartAsClient();
}

void JoinLobby() {
    PhotonNetworkManager::Instance().JoinLobby();
}

void JoinTraineeRoom() {
    // Joins the room whose name the connection manager currently reports.
    PhotonNetworkManager::Instance().JoinRoom(TraineeRoomName());
}

void LeaveRoom() {
    PhotonNetworkManager::Instance().LeaveRoom();
}

void HandModeSwitchesToRoomConnection() {
    PhotonNetworkAssistant& hooks = PhotonNetworkAssistant::Instance();
    // The hooks look up the mode controller when they run, so they hold no pointer to one that has
    // since been replaced. One must exist at that moment. Assigning them again replaces the
    // earlier hooks.
    hooks.ClientChangeSelf_MessageSelect = [] { ClientModeController::Instance()->ChangeSelfMode_MessageSelect(); };
    hooks.ClientChangeSelf_MessageFailure = [] { ClientModeController::Instance()->ChangeSelfMode_MessageFailure(); };
    hooks.ClientChangeGroup_MessageWait = [] { ClientModeController::Instance()->ChangeGroupMode_MessageWait(); };
}

Constants::QualityMode NetworkQualityMode() {
    const PingStatus* ping = PingStatus::Instance();
    // High quality is assumed until a ping status exists.
    return ping ? ping->mode : Constants::QualityMode::High;
}

double AveragePing() {
    const PingStatus* ping = PingStatus::Instance();
    // Zero also stands for a missing ping status, so it does not prove a fast connection.
    return ping ? ping->average : 0;
}

bool LanIsActive() {
    return LanEndpoints::Get().IsNetworkActive();
}

void StartLanClient() {
    if (ProjectNetworkManager* manager = ProjectNetworkManager::Instance()) manager->StartAsClient();
}

void AnnounceLanDrop(const std::string& title, const std::string& message) {
    // The popup manager must exist here, unlike for the functions that check for it.
    PopupManager::Instance()->CallPopupMini(title, message, Reconnect::Yes);
}

void SetConnector(Connector state) {
    if (ClientConnectorSelector* selector = ClientConnectorSelector::Instance())
        selector->EnableClientConnection(state == Connector::Enabled);
}

void ShowLinkStatus(LinkStatus status) {
    ConnectionStatus& line = *ConnectionStatus::Instance();
    // There is no default case, so a state added to LinkStatus would leave the line as it was
    // until it gets a case here.
    switch (status) {
        case LinkStatus::Connected: return line.SetStatus(ConnectionStatus::CONNECTED);
        case LinkStatus::Disconnected: return line.SetStatus(ConnectionStatus::DISCONNECTED);
        case LinkStatus::Connecting: return line.SetStatus(ConnectionStatus::TRY_CONNECT);
        case LinkStatus::NoInternet: return line.SetStatus(ConnectionStatus::FAILURE_CONNECT);
    }
}

std::string LinkStatusText() {
    return ConnectionStatus::Instance()->GetText();
}

void TellPopupsOfDownload(bool running) {
    // A shared flag on the popup manager; the caller must set it back to false when the download
    // ends.
    PopupManager::Instance()->dlNow = running;
}

std::vector<std::string> PackChoiceButtonNames() {
    const QD_LoginSceneManager* login = QD_LoginSceneManager::Instance();
    // The login scene may exist before its panel does, and either gap gives an empty list.
    if (!login || !login->LoginPanel) return {};
    return login->LoginPanel->GetPackChoicePanelButtonNames();
}

}  // namespace orvale::neighbours
