#include "frontend/scene/input_scene_manager.h"

#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "content/cloud/s3_connection.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/settings/settings.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/rig/save_camera.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_scene_initialize.h"
#include "frontend/scene/input_scene_select.h"
#include "frontend/widgets/confirmation.h"
#include "media/neighbours.h"
#include "platform/rooms/room_client.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

using Panel = Constants::ClientInputPanel;

constexpr double kSecondsBeforeJoin = 2;
constexpr double kReadinessPollSeconds = 2.5;
constexpr int kMostReadinessWaits = 5;
constexpr double kSecondsBeforeVerdict = 3;

template <class Kind>
Kind& AddHiddenPanel(Node& canvas, std::string name) {
    Node& node = canvas.AddChild(std::move(name));
    node.SetActive(false);
    return node.Add<Kind>();
}

// The room connection may get all the way into the room by itself between two looks.
Routine WaitForRoomService() {
    using enum RoomClientState;
    for (int waits = 0;; ++waits) {
        const RoomClientState state = neighbours::TraineeRoomClient().State();
        if (state == Connected || state == InLobby || state == InRoom) co_return;
        neighbours::ShowLinkStatus(neighbours::LinkStatus::Connecting);
        if (waits == kMostReadinessWaits) co_return;
        co_await Seconds(kReadinessPollSeconds);
    }
}

}  // namespace

void InputSceneManager::OnCreate() {
    World::Current().targetFrameRate = kInputFrameRate;
    if (const SaveCamera* rigs = SaveCamera::Instance()) {
        tabletHead = rigs->tablet;
        dezeHead = rigs->deze;
    }
    inputCanvas = AddWorldCanvas(GetNode(), "Pre_Input_Canvas _const", kDistance);
    SigninPanel = AddHiddenPanel<orvale::SigninPanel>(*inputCanvas, "SigninPanel");
    TopPanel = AddHiddenPanel<orvale::TopPanel>(*inputCanvas, "TopPanel");
    GroupPanel = AddHiddenPanel<orvale::GroupPanel>(*inputCanvas, "GroupPanel");
    SettingPanel = AddHiddenPanel<orvale::SettingPanel>(*inputCanvas, "SettingPanel");
}

void InputSceneManager::ChangePanel(Panel panel) {
    GraphicManager::ChangeEnabled(false);
    BG_Sphere->SetActive(panel != Panel::Signin);
    SigninPanel->GetNode().SetActive(panel == Panel::Signin);
    TopPanel->GetNode().SetActive(panel == Panel::Self);
    GroupPanel->GetNode().SetActive(panel == Panel::Wait);
    if (panel == Panel::Signin) SigninPanel->ShowSwitchSigninPanel(true, SigninTitle::kReady);
    if (panel != Panel::Wait) neighbours::HideCommunicationPanel();
}

void InputSceneManager::ShowGroupModeJoinDialog(std::string_view dialogMsg) {
    ClientModeController::Instance()->noSelectGroupModeJoinDialog = false;
    AskToConfirm(
        dialogMsg, [this] { JoinGroup(); },
        [] { ClientModeController::Instance()->noSelectGroupModeJoinDialog = true; });
}

void InputSceneManager::JoinGroup() {
    if (!joining.Running()) joining = StartRoutine(GroupTrainingMode());
}

Routine InputSceneManager::GroupTrainingMode() {
    TopPanel->SetGuideText(Guide::kConnecting);
    neighbours::SetConnector(neighbours::Connector::Enabled);
    co_await Seconds(kSecondsBeforeJoin);
    if (!neighbours::UsesLanTransport()) co_return co_await PhotonConnectCheck();
    neighbours::StartLanClient();
    co_await Seconds(kSecondsBeforeVerdict);
    P2PConnectCheck();
}

Routine InputSceneManager::PhotonConnectCheck() {
    RoomClient& client = neighbours::TraineeRoomClient();
    client.SetNickname(SigninPanel->DeviceID());
    neighbours::ConnectToRoomService(ToLower(SigninInfo::GetUserName()));
    co_await WaitForRoomService();

    if (client.State() == RoomClientState::Connected) {
        neighbours::JoinLobby();
    } else if (client.State() == RoomClientState::InLobby) {
        neighbours::JoinTraineeRoom();
    }
    co_await Seconds(kSecondsBeforeVerdict);
    JudgeRoomJoin();
}

void InputSceneManager::JudgeRoomJoin() {
    ClientModeController& modes = *ClientModeController::Instance();
    if (!S3Connection::Instance()->isIdToken) {
        Log::Debug("サインイン画面へ戻す");
        return modes.ChangeBeforeMode(true, SigninTitle::kFailed);
    }
    if (GroupPanel->GuideText() == Guide::kDownloading) return;

    const RoomClient& client = neighbours::TraineeRoomClient();
    if (client.InRoom()) {
        Log::Debug("集合研修モードへ変更");
        return modes.ChangeGroupMode_MessageWait();
    }
    Log::Debug("Room client: {}", ToString(client.State()));
    Log::Debug("自習モードへ変更");
    modes.ChangeSelfMode_MessageFailure();
    ShowGroupModeJoinDialog("集合研修への接続に失敗しました\n再度接続を試行しますか?");
}

void InputSceneManager::P2PConnectCheck() {
    ClientModeController& modes = *ClientModeController::Instance();
    if (ResourceManager::Get().p2pUrl.empty()) return modes.ChangeBeforeMode(true, SigninTitle::kNoLanServer);
    modes.ChangeGroupMode_MessageWait();
    neighbours::ShowLinkStatus(neighbours::LinkStatus::Connected);
}

void InputSceneManager::OnClickScenarioSelect(const std::string& scenarioId, const std::string& scenarioName) {
    AnnounceDownload(scenarioName);
    neighbours::SetChosenScenarioId(scenarioId);
    OnClickScenarioStart();
}

void InputSceneManager::OnClickScenarioStart() {
    if (!neighbours::ChosenScenarioId().empty()) StartRoutine(ScenarioManager::Instance()->ScenarioDownload());
}

void InputSceneManager::AnnounceDownload(const std::string& scenarioName) {
    ChangePanel(Panel::Wait);
    GroupPanel->SetGuideTitle(TopPanel->GuideTitle());
    GroupPanel->SetGuideText(scenarioName + "\nダウンロード開始");
}

void InputSceneManager::LeaveAccount() {
    // An offer to join the group may still be open, and it was meant for this account.
    InputSceneInitialize::CallDialogClose();
    joining.Stop();
    neighbours::SetConnector(neighbours::Connector::Disabled);
    S3Connection::Instance()->SignOut();
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Before;
    ChangePanel(Panel::Signin);
    if (neighbours::TraineeRoomClient().InRoom()) neighbours::LeaveRoom();
}

}  // namespace orvale
