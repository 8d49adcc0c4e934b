#include "classroom/room/trainee_membership.h"

#include "catalogue/downloads/pre_download_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/custom_properties.h"
#include "classroom/room/photon_network_assistant.h"
#include "classroom/room/photon_utility.h"
#include "classroom/scenario_stage.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;
using namespace PhotonCustomPropertiesManager;
using Constants::ClientTrainingMode;

const PhotonNetworkAssistant& Hooks() {
    return PhotonNetworkAssistant::Instance();
}

void ReportHoldings() {
    if (const PreDownloadManager* downloads = PreDownloadManager::Instance()) downloads->SendHaveContentStatus();
}

void ReportWhereabouts() {
    if (InPlayScene()) Messages().ReportPlaying();
    if (!InInputScene()) return;
    Hooks().ClientChangeGroup_MessageWait();
    if (const PreDownloadManager* downloads = PreDownloadManager::Instance(); downloads && downloads->dialog) {
        Messages().clientStatusMessanger->SendTraining(ClientStatus::ContentsDownloading);
    } else {
        Messages().ReportWaiting();
    }
}

void CatchUpWithRoom() {
    const RoomTable properties = RoomProperties();
    if (const auto callRoom = properties.GetText(TAG_CALL_ROOM)) {
        Log::Debug("PhotonNetworkManager : OnJoinedRoom : CallRoom : {}", *callRoom);
        Hooks().CallStart(*callRoom);
    }
    if (properties.HasValue(TAG_GAZE_DIRECTION)) Hooks().GazeDirectionShowCheck();
    if (properties.HasValue(TAG_HOST_PROJECTION)) Hooks().HostProjectionStart();
}

void OnRoomPropertiesUpdate() {
    Hooks().ClientRoomPropertiesUpdate();
    neighbours::ClearProjectionPictures();
    Log::Debug("CustomProperties 更新：");
    neighbours::HideSettingPanel();
}

void SwitchMode(ClientTrainingMode mode, const char* notice) {
    Settings::Get().TrainingMode = mode;
    PopupManager::Instance()->CallPopupMini(PopupManager::NOTICE_TITLE, notice, Reconnect::No);
}

void FollowMaster(const RoomPlayer& master) {
    if (!master.nickname.empty()) {
        SwitchMode(ClientTrainingMode::Self, PopupManager::CONTROL_APP_DISCONNECT_MESSAGE);
        if (const auto trainer = PhotonUtility::GetServerPlayerId()) RoomService().RequestMaster(*trainer);
    } else if (!ChangeHostOf(master.properties)) {
        // A hand-over between two trainers, by contrast, goes unnoticed.
        SwitchMode(ClientTrainingMode::Group, PopupManager::CONTROL_APP_RECONNECT_MESSAGE);
    }

    if (!InInputScene()) return;
    if (Settings::Get().TrainingMode == ClientTrainingMode::Self) {
        Hooks().ClientChangeSelf_MessageSelect();
    } else {
        Hooks().ClientChangeGroup_MessageWait();
        ReportHoldings();
    }
}

void RestartCall() {
    Log::Debug("ホストが存在：マスター変更");
    Erase(KIND_ROOM, TAG_CALL_ROOM);
    Hooks().CallKill();
    Messages().communicationResponseBehaviour->Respond("call,start," + neighbours::CallRoomName());
}

void OnMasterClientSwitched(const RoomPlayer& master) {
    Settings::Get().SendTextureMode = Constants::SendTextureMode::FRAME;
    if (!Messages().controlAppExit->isDone) FollowMaster(master);
    if (!RoomService().InRoom()) return Log::Debug("■Room外：");
    RestartCall();
}

}  // namespace

void TraineeMembership::AnnounceSelfStudy() {
    PopupManager::Instance()->CallPopupMini(PopupManager::LEFT_ROOM_TITLE, PopupManager::LEFT_ROOM_MESSAGE,
                                            Reconnect::No);
    if (InPlayScene()) return;
    Log::Debug("Deze以外のシーン");
    Hooks().ClientChangeSelf_MessageSelect();
}

void TraineeMembership::OnCreate() {
    const auto asTrainee = [this](auto handler) {
        return [this, handler](const auto&... args) {
            if (!connection.IsHost) handler(args...);
        };
    };
    RoomClient& client = RoomService();
    client.onJoinedRoom.Subscribe(*this, asTrainee([this] { OnJoinedRoom(); }));
    client.onLeftRoom.Subscribe(*this, asTrainee([this] { OnLeftRoom(); }));
    client.onMasterChanged.Subscribe(*this, asTrainee(OnMasterClientSwitched));
    client.onRoomProperties.Subscribe(*this, asTrainee([](const RoomTable&) { OnRoomPropertiesUpdate(); }));
}

void TraineeMembership::OnJoinedRoom() {
    PopupManager::Instance()->DestroyPopupMini();
    ReportWhereabouts();
    CatchUpWithRoom();
    StartRoutine(GetPreDownloadResourceStatus());
}

void TraineeMembership::OnLeftRoom() const {
    connection.isStart = false;
    connection.onStopClientEvent.Raise();
    if (Settings::Get().TrainingMode == ClientTrainingMode::Self) {
        Log::Debug("PhotonNetworkManager : OnLeftRoom : Settings.TrainingMode == Constants.ClientTrainingMode.Self");
        AnnounceSelfStudy();
    }
    neighbours::ClearZoomFlag();
}

Routine TraineeMembership::GetPreDownloadResourceStatus() {
    co_await neighbours::CheckLocalContent();
    ReportHoldings();
}

}  // namespace orvale::inline Brookvane::inline Network
