#include "classroom/room/trainer_membership.h"

#include <algorithm>

#include "classroom/messages/messanger_controller.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/custom_properties.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_utility.h"
#include "classroom/roster/connected_users.h"
#include "classroom/roster/user_list_view_controller.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;
using namespace PhotonCustomPropertiesManager;
using PhotonUtility::IsServerPlayer;

void Register(const RoomPlayer& trainee) {
    ConnectedUserInfo& user = ConnectedUserManager::Instance().AddUser(trainee.actor);
    user.SetName(trainee.nickname);
    user.SetIsBrowser(trainee.properties.GetBool(PROP_KEY_BROWSER).value_or(false));
    if (user.IsBrowser()) PhotonNetworkAssistant::Instance().AddBrowserClientDownloadStatus(trainee.actor);
    UserListViewController::Instance()->PlayerAdd(trainee.nickname, trainee.actor);
    Messages().scenarioPlayFlagRequest->Send(trainee.actor, {});
}

bool IsMasterATrainee() {
    const RoomPlayer& master = *RoomService().Master();
    return !master.nickname.empty() && !IsServerPlayer(master);
}

}  // namespace

void TrainerMembership::OnCreate() {
    const auto asTrainer = [this](auto handler) {
        return [this, handler](const auto&... args) {
            if (connection.IsHost) (this->*handler)(args...);
        };
    };
    RoomClient& client = RoomService();
    client.onJoinedRoom.Subscribe(*this, asTrainer(&TrainerMembership::OnJoinedRoom));
    client.onPlayerEntered.Subscribe(*this, asTrainer(&TrainerMembership::OnPlayerEntered));
    client.onPlayerLeft.Subscribe(*this, asTrainer(&TrainerMembership::OnPlayerLeft));
    client.onLeftRoom.Subscribe(*this, asTrainer(&TrainerMembership::OnLeftRoom));
    client.onRoomProperties.Subscribe(*this, [this](const RoomTable&) {
        if (connection.IsHost) OnRoomPropertiesUpdate();
    });
}

void TrainerMembership::OnJoinedRoom() const {
    RoomClient& client = RoomService();
    PopupManager& popups = *PopupManager::Instance();
    Log::Debug("ルーム内部の確認");
    popups.DestroyPopup();
    if (std::ranges::count_if(client.Players(), IsServerPlayer) >= 2) {
        popups.OfferTakeOver(connection.lostAuthority ? PopupManager::ANOTHER_SIGNIN_ROOMHOST
                                                      : PopupManager::ALREADY_REGISTERED_ROOMHOST);
    }
    for (const RoomPlayer& player : client.Players()) {
        Log::Debug("Player : {}", player.nickname);
        if (!player.nickname.empty() || !IsServerPlayer(player)) {
            Register(player);
        } else if (IsMasterATrainee()) {
            client.RequestMaster(player.actor);
        }
    }
    Erase(KIND_ROOM, TAG_CALL_ROOM);
}

void TrainerMembership::OnPlayerEntered(const RoomPlayer& player) const {
    if (!player.nickname.empty()) Register(player);
}

void TrainerMembership::OnPlayerLeft(const RoomPlayer& player) const {
    UserListViewController::Instance()->PlayerLeave(player.actor);
    TextTable& playFlag = Messages().scenarioPlayFlag->playFlag;
    if (playFlag.contains(player.actor)) playFlag[player.actor] = "false";
    ConnectedUserManager::Instance().RemoveUser(player.actor);
}

void TrainerMembership::OnLeftRoom() const {
    connection.onStopServerEvent.Raise();
    UserListViewController::Instance()->Clear();
    UserListViewController::Instance()->ClearShowVideo();
    // The next room may give the same actor numbers to other trainees.
    ConnectedUserManager::Instance().ConnectedUsers.clear();
    Messages().scenarioPlayFlag->Clear();
    Messages().readyToPlayScenario->Clear();
}

void TrainerMembership::OnRoomPropertiesUpdate() const {
    Log::Debug("MasterClient.ActorNumber : {0}", RoomService().Master()->actor);
    Log::Debug("LocalClient.ActorNumber : {0}", RoomService().LocalPlayer().actor);
    const std::optional<int> heir = ChangeHostOf(RoomProperties());
    if (heir && RoomService().IsMaster()) HandOverTo(*heir);
}

void TrainerMembership::HandOverTo(int heir) const {
    RoomClient& client = RoomService();
    const int self = client.LocalPlayer().actor;
    const bool heirIsPresent = client.FindPlayer(heir) != nullptr;
    Log::Debug("ルームに指定されるホスト：{}", heir);
    connection.changeHost = connection.lostAuthority = true;

    if (heirIsPresent) {
        Log::Debug("プレイヤーデータをセット");
        Entry(KIND_PLAYER_OTHER, TAG_CHANGE_HOST, std::to_string(self), heir);
        client.RequestMaster(heir);
    }
    if (heir == self) {
        Log::Debug("ローカル＝ルームに指定されたホスト");
        const PhotonNetworkAssistant& hooks = PhotonNetworkAssistant::Instance();
        if (RoomProperties().HasValue(TAG_CALL_ROOM)) hooks.CallKill();
        if (RoomProperties().HasValue(TAG_GAZE_DIRECTION)) hooks.GazeCancel();
    }
    Erase(KIND_ROOM, TAG_HOST_PROJECTION);
    Erase(KIND_ROOM, TAG_CHANGE_HOST);
    if (ChangeHostOf(client.LocalPlayer().properties)) Erase(KIND_PLAYER, TAG_CHANGE_HOST);

    // Trainees send to the first trainer in the room, which this one would remain.
    if (heirIsPresent && heir != self) client.Disconnect();
}

}  // namespace orvale::inline Brookvane::inline Network
