// PopupManager: a trainee's way back into the class, on either transport.

#include "classroom/lan/project_network_manager.h"
#include "classroom/neighbours.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_network_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr double kRoomCheckSeconds = 1;
constexpr int kJoinChecks = 4;
// A restarted room service is back before the trainer has opened its room again, and the trainer's own attempts are
// five seconds apart: a refused join is asked again for three times that long before the trainee gives up.
constexpr int kRefusedJoinChecks = 15;
// A refused connection fails at once, and each failure asks for another.
constexpr double kSecondsBetweenAttempts = 2;
constexpr double kLanCheckSeconds = 5;

Routine ReachLobby() {
    const RoomClient& client = RoomService();
    while (client.State() != RoomClientState::InLobby && !client.InRoom()) {
        co_await Seconds(kRoomCheckSeconds);
        if (client.State() == RoomClientState::Connected) PhotonNetworkManager::Instance().JoinLobby();
    }
}

Routine JoinClassroom() {
    const RoomClient& client = RoomService();
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    connection.JoinRoom(connection.Room());
    bool refused = false;
    for (int checks = 1; checks < (refused ? kRefusedJoinChecks : kJoinChecks) && !client.InRoom(); ++checks) {
        Log::Debug("待機：{}", ToString(client.State()));
        co_await Seconds(kRoomCheckSeconds);
        if (client.State() == RoomClientState::InLobby) {
            refused = true;
            connection.JoinRoom(connection.Room());
        } else if (client.State() == RoomClientState::Connected) {
            refused = true;
            connection.JoinLobby();
        }
    }
}

}  // namespace

void PopupManager::StartReconnecting() {
    if (!NetworkUtility::IsP2P()) {
        Replace(reconnecting, WaitConect(reconnecting.Running() ? kSecondsBetweenAttempts : 0));
    } else if (ProjectNetworkManager* lan = ProjectNetworkManager::Instance()) {
        lan->StartClient();
        Replace(reconnecting, WaitConnect());
    }
}

Routine PopupManager::WaitConect(double pause) {
    if (pause > 0) co_await Seconds(pause);
    PhotonNetworkManager& connection = PhotonNetworkManager::Instance();
    Log::Debug("{}", RoomService().LocalPlayer().nickname);
    connection.StartAsClient();
    Log::Debug("inputSceneManager : InLobby確認後 : ルーム入室待機");
    Log::Debug("Photonステータス：{}", ToString(RoomService().State()));
    co_await ReachLobby();
    co_await JoinClassroom();

    const RoomPlayer* master = RoomService().Master();
    if (master) Log::Debug("集合研修に接続：{}", ToString(RoomService().State()));
    if (!master) {
        Log::Debug("自習モード：{}", ToString(RoomService().State()));
        if (isOpen_mini) isOpen_mini->SetMessage(RECONNECT_FAILURE_SELF_MESSAGE);
        PhotonNetworkAssistant::Instance().ClientChangeSelf_MessageFailure();
    } else if (master->nickname.empty()) {
        PhotonNetworkAssistant::Instance().ClientChangeGroup_MessageWait();
    } else {
        // A trainee holds the master role, so there is no trainer.
        connection.LeaveRoom();
    }
    Replace(closingMini, WaitDestroyPopupMini());
}

Routine PopupManager::WaitConnect() {
    do {
        co_await Seconds(kLanCheckSeconds);
    } while (!NetworkUtility::IsLinkUp());
    onLanReconnected.Raise(neighbours::DeviceName());
    DestroyPopupMini();
}

}  // namespace orvale::inline Brookvane::inline Network
