/*
 * Takes a trainer or a trainee from the first connection request into the classroom room, and
 * deals with refusals and lost connections. Starting sets the account key, connects and marks the
 * connection as wanted. The service's ready event then starts a wait that joins the lobby, and
 * from the lobby a trainee normally joins the room while a trainer creates it. A trainer that
 * fails to get in, or loses the connection, usually tries again after a delay. The public flags
 * steer these callbacks, so they must be set before the event that reads them.
 */
#include "classroom/room/photon_network_manager.h"

#include <algorithm>

#include "classroom/popups/popup_manager.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/custom_properties.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_utility.h"
#include "classroom/room/room_event_log.h"
#include "classroom/room/trainee_membership.h"
#include "classroom/room/trainer_membership.h"
#include "classroom/scenario_stage.h"
#include "content/cloud/s3_connection.h"
#include "content/logs/send_log.h"
#include "content/logs/text_log_manager.h"
#include "engine/settings/settings.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;
using Constants::ClientTrainingMode;

constexpr char kAppVersion[] = "1.0";
constexpr double kLobbyPollSeconds = 2;
constexpr double kHostRetrySeconds = 5;

// Only the account's members hold it, so only they meet in the account's room. Nobody signed in has none.
AccountKey ClassroomKey() {
    const S3Connection* cloud = S3Connection::Instance();
    return cloud ? cloud->classroomKey : AccountKey();
}

}  // namespace

PhotonNetworkManager& PhotonNetworkManager::Instance() {
    // The base class's lookup gives null while there is no manager, and only then is one made.
    if (PhotonNetworkManager* present = Singleton::Instance()) return *present;
    Node& node = Node::Create("PhotonNetworkManager");
    node.KeepAcrossScenes();
    return node.Add<PhotonNetworkManager>();
}

RoomOptions PhotonNetworkManager::CreationOptions() {
    return {.maxPlayers = kMaxRoomPlayers, .properties = {{TAG_ROOM_CUSTOM, FROM_CREATE_ROOM}}};
}

void PhotonNetworkManager::OnCreate() {
    RoomClient& client = RoomService();
    LogRoomEvents(client, *this);
    client.onReady.Subscribe(*this, [this] { JoinLobby(); });
    client.onJoinedLobby.Subscribe(*this, [this] { OnJoinedLobby(); });
    client.onRoomList.Subscribe(*this, [this](const auto& rooms) { OnRoomListUpdate(rooms); });
    client.onCreatedRoom.Subscribe(*this, [this] { OnCreatedRoom(); });
    // Whatever the reason for the refusal, the trainer next tries to join the same room, so
    // OnJoinRoomFailed has the last word for both attempts.
    client.onCreateFailed.Subscribe(*this, [this](RoomRefusal) { JoinRoom(Room()); });
    client.onJoinFailed.Subscribe(*this, [this](RoomRefusal refusal) { OnJoinRoomFailed(refusal); });
    client.onJoinedRoom.Subscribe(*this, [] { ConnectionStatus::Instance()->SetStatus(ConnectionStatus::CONNECTED); });
    client.onLeftRoom.Subscribe(*this, [] { PhotonNetworkAssistant::Instance().CallKill(); });
    client.onDisconnected.Subscribe(*this, [this](const Closure& closure) {
        Log::Info("OnDisconnected : {}", closure.reason);
        // A wait left over from the lost connection would go on polling. The next ready event
        // starts a new one.
        lobbyWait.Stop();
        IsHost ? OnTrainerDisconnected() : OnTraineeDisconnected();
    });

    GetNode().Add<TrainerMembership>(*this);
    GetNode().Add<TraineeMembership>(*this);
}

bool PhotonNetworkManager::StartAsClient() {
    // Set before Begin(), which publishes it as this player's role. The service's callbacks also
    // choose their path by it.
    IsHost = false;
    Begin(onStartClientEvent);
    Settings::Get().SendTextureMode = Constants::SendTextureMode::FRAME;
    return true;
}

bool PhotonNetworkManager::StartAsHost() {
    IsHost = true;
    // Trainees look for the room in lower case, and know a trainer by its having no nickname.
    RoomName = ToLower(RoomName);
    RoomService().SetNickname("");
    hostRetry.Stop();
    Begin(onStartServerEvent);
    return true;
}

void PhotonNetworkManager::Begin(const Event<>& startEvent) {
    // A connection that outlived a sign-out must not enter with the account that left.
    RoomService().SetAccountKey(ClassroomKey());
    ConnectToPhotonServer();
    startEvent.Raise();
    RoomService().SetLocalProperties({{PROP_KEY_IS_SERVER, IsHost}, {PROP_KEY_BROWSER, false}});
    isStart = true;
}

void PhotonNetworkManager::ConnectToPhotonServer() {
    Log::Debug("ConnectToPhotonServer");
    // A retry or a change of role may come while the connection is up or on its way, and then that
    // one is used. ConnectUsingAppSettings() would refuse it with a warning anyway.
    if (RoomService().IsConnected() || RoomService().State() == RoomClientState::Connecting) return;
    PhotonUtility::ConnectUsingAppSettings(InitAppSettings());
}

RoomServiceSettings PhotonNetworkManager::InitAppSettings() {
    const ClassroomSettings& settings = ClassroomSettings::Get();
    return {.socket = settings.roomService, .appId = settings.appId, .appVersion = kAppVersion, .key = ClassroomKey()};
}

void PhotonNetworkManager::JoinLobby() {
    Log::Debug("PhotonNetworkManager : JoinLobby");
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::TRY_CONNECT);
    // A repeated call would otherwise leave two waits running, each of which joins the lobby.
    lobbyWait.Stop();
    lobbyWait = StartRoutine(WaitForLobby());
}

Routine PhotonNetworkManager::WaitForLobby() {
    RoomClient& client = RoomService();
    while (!client.IsReady()) {
        Log::Debug("PhotonNetworkManager : 待機中... / {} : False / {}", client.IsConnected() ? "True" : "False",
                   ToString(client.State()));
        co_await Seconds(kLobbyPollSeconds);
    }
    // Checked after the wait rather than before it, because the flag may have been cleared while
    // the client was getting ready.
    if (isStart) {
        client.JoinLobby();
    } else {
        Log::Debug("開始フラグオフ＋ロビー参加コルーチン動作中");
        Settings::Get().TrainingMode = ClientTrainingMode::Self;
        ConnectionStatus::Instance()->SetStatus(ConnectionStatus::DISCONNECTED);
    }
}

void PhotonNetworkManager::LeaveLobby() {
    RoomService().LeaveLobby();
    Log::Debug("LeaveLobby");
}

void PhotonNetworkManager::CreateRoom() {
    RoomService().CreateRoom(Room(), CreationOptions());
    Log::Debug("CreateRoom");
}

void PhotonNetworkManager::JoinRoom(const std::string& roomName) {
    Log::Debug("JoinRoom {}", roomName);
    RoomService().JoinRoom(roomName);
}

void PhotonNetworkManager::LeaveRoom() {
    RoomService().LeaveRoom();
}

std::string PhotonNetworkManager::Room() const {
    // In DEV a RoomName of "room1" becomes "dev_room1", so it does not meet a room of the same
    // RoomName from another environment. Calls and comparisons that involve the service need this
    // form, not the bare RoomName.
    return Settings::Get().Env == Constants::ENV::DEV ? "dev_" + RoomName : RoomName;
}

void PhotonNetworkManager::OnJoinedLobby() {
    if (!IsHost) {
        // In Group mode, whoever switched the mode also joins.
        if (Settings::Get().TrainingMode != ClientTrainingMode::Group) JoinRoom(Room());
    } else if (lostAuthority) {
        // A trainer that has given its room away stays in the lobby. Creating the room, or joining
        // it once that is refused, would bring it straight back in.
        ConnectionStatus::Instance()->SetStatus(ConnectionStatus::DISCONNECTED);
        if (changeHost) PopupManager::Instance()->OfferTakeOver(PopupManager::ANOTHER_SIGNIN_ROOMHOST);
    } else {
        CreateRoom();
        // Set on the request, before the service has answered. If both creating and joining fail,
        // OnJoinRoomFailed replaces it.
        ConnectionStatus::Instance()->SetStatus(ConnectionStatus::CONNECTED);
    }
}

void PhotonNetworkManager::OnRoomListUpdate(const std::vector<RoomSummary>& rooms) {
    // Each list replaces the previous answer, so a room that has gone from the list also takes the
    // retry away.
    mayRetryJoin = std::ranges::count(rooms, Room(), &RoomSummary::name) > 0;
}

void PhotonNetworkManager::OnCreatedRoom() const {
    if (SendLog* log = SendLog::Instance()) log->SendStart(SendLog::CREATE_ROOM(), {{TAG_ROOM_NAME, Room()}});
}

void PhotonNetworkManager::OnJoinRoomFailed(RoomRefusal refusal) {
    Log::Info("OnJoinRoomFailed : {}", ToString(refusal));
    TextLogManager::WriteTextLog(
        fmt::format("[注意　] 研修ルームに入室できません : ルーム=[{}] : 理由=[{}]", Room(), ToString(refusal)));
    if (IsHost && refusal == RoomRefusal::NotAdmitted) {
        // Without the account's key no attempt can succeed, so the trainer is told as of a lost room, and none is made.
        ConnectionStatus::Instance()->SetStatus(ConnectionStatus::DISCONNECTED);
        hostRetry.Stop();
        ShowRoomLost();
        return;
    }
    if (IsHost) {
        // The room has emptied or filled up since it refused to be created.
        ConnectionStatus::Instance()->SetStatus(ConnectionStatus::TRY_CONNECT);
        hostRetry = StartRoutine(HostAgain());
        return;
    }
    // The exchange uses up the permission: a listed room gets one more attempt, and if that fails
    // too, there is no other until a new list shows the room. The steps below run even when the
    // retry has just been sent, so in the input scene the mode falls to Self meanwhile.
    if (std::exchange(mayRetryJoin, false)) JoinRoom(Room());
    if (!InInputScene()) return;
    if (Settings::Get().ClientStatus == ClientStatus::ContentsDownloading) {
        PhotonNetworkAssistant::Instance().ClientChangeSelf_MessageFailure();
    }
    Settings::Get().TrainingMode = ClientTrainingMode::Self;
}

void PhotonNetworkManager::OnTrainerDisconnected() {
    PopupManager& popups = *PopupManager::Instance();
    ConnectionStatus::Instance()->SetStatus(ConnectionStatus::DISCONNECTED);
    hostRetry.Stop();
    if (changeHost) {
        popups.OfferTakeOver(PopupManager::ANOTHER_SIGNIN_ROOMHOST);
        // Cleared so that a later start as host creates the room again instead of stopping in the
        // lobby. No retry is scheduled on this path, since the trainer is handing the room over.
        changeHost = lostAuthority = false;
    } else {
        ShowRoomLost();
        hostRetry = StartRoutine(HostAgain());
    }
}

void PhotonNetworkManager::ShowRoomLost() {
    PopupManager::Instance()->CallPopup(PopupManager::DISCONNECT_TITLE, PopupManager::DISCONNECT_PHOTON_MESSAGE, "",
                                        PopupManager::RE_CONNECT);
}

Routine PhotonNetworkManager::HostAgain() {
    co_await Seconds(kHostRetrySeconds);
    // The state may have changed during the delay. If the connection is no longer wanted, only the
    // notice is removed. If it is up, just the room was refused, so creating it is enough. If it
    // is down, the whole start is repeated, including the account key and the published role.
    if (!isStart) {
        PopupManager::Instance()->DestroyPopup();
    } else if (RoomService().IsConnected()) {
        CreateRoom();
    } else {
        StartAsHost();
    }
}

void PhotonNetworkManager::OnTraineeDisconnected() {
    // In Self mode the trainee doesn't depend on the room, so it gets no popup about the loss. In
    // the other modes it is offered a reconnection.
    if (Settings::Get().TrainingMode == ClientTrainingMode::Self) {
        TraineeMembership::AnnounceSelfStudy();
    } else {
        PopupManager::Instance()->CallPopupMini(PopupManager::DISCONNECT_TITLE, PopupManager::DISCONNECT_PHOTON_MESSAGE,
                                                Reconnect::Yes);
    }
}

}  // namespace orvale::inline Brookvane::inline Network
