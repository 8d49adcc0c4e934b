// PopupManager: the two-button window with which a trainer takes the room from another, or leaves it to them.

#include "classroom/popups/popup_manager.h"
#include "classroom/room/custom_properties.h"
#include "classroom/room/photon_network_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;

constexpr char kEnterButton[] = "入室";
constexpr double kEntryLimitSeconds = 20;

void Close(Ref<PopWindow_TwoButton>& window) {
    if (window) window->Close();
    window = nullptr;
}

// A trainer that has handed its room over has no connection left.
void AskToEnter() {
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    connection.StartAsHost();
    RoomService().JoinOrCreateRoom(connection.Room(), PhotonNetworkManager::CreationOptions());
}

}  // namespace

void PopupManager::OpenTakeOverWindow(std::string_view title, std::string_view message, std::string_view leaveText) {
    isOpen_twoButton = PopWindow::Open<PopWindow_TwoButton>(PopWindow::Place::Centre);
    isOpen_twoButton->SetPopMessage(title, message, kEnterButton, leaveText);
    isOpen_twoButton->button_1->OnClick.Subscribe(*this, [this] { OnClickChangeHost(); });
    isOpen_twoButton->button_2->OnClick.Subscribe(*this, [this] { OnClickReturnSignin(); });
    if (RoomService().IsMaster()) Replace(takingOver, ConnectPhoton());
}

void PopupManager::OnClickChangeHost() {
    RoomClient& client = RoomService();
    if (!client.IsMaster()) {
        Replace(takingOver, ConnectPhoton());
        return;
    }
    client.RequestMaster(client.LocalPlayer().actor);
    PhotonCustomPropertiesManager::Erase(KIND_PLAYER, TAG_CHANGE_HOST);
    Close(isOpen_twoButton);
}

void PopupManager::OnClickReturnSignin() {
    takingOver.Stop();
    PhotonNetworkManager::Instance().isStart = false;
    PhotonNetworkManager::Instance().LeaveRoom();
    Close(isOpen_twoButton);
}

Routine PopupManager::ConnectPhoton() {
    const RoomClient& client = RoomService();
    bool needsAsking = client.InRoom();
    if (!client.InRoom()) {
        AskToEnter();
        co_await Until([&client] { return client.InRoom(); }, kEntryLimitSeconds);
        needsAsking = client.InRoom() && !client.IsMaster();
    }
    const int actor = client.LocalPlayer().actor;
    Log::Debug("入室：{0}", actor);
    if (needsAsking) PhotonCustomPropertiesManager::Entry(KIND_ROOM, TAG_CHANGE_HOST, std::to_string(actor));
    Close(isOpen_twoButton);
}

}  // namespace orvale::inline Brookvane::inline Network
