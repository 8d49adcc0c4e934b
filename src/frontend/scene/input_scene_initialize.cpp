#include "frontend/scene/input_scene_initialize.h"

#include "content/cloud/s3_connection.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/settings/settings.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/services.h"
#include "frontend/stored_signin.h"
#include "media/neighbours.h"
#include "platform/device/readings.h"
#include "platform/http/http_client.h"
#include "platform/rooms/room_client.h"
#include "runtime/core/guarded.h"

namespace orvale {
namespace {

constexpr double kDialogPollSeconds = 1;
constexpr double kSecondsForNetworkToComeUp = 5;
constexpr std::chrono::seconds kProbeTimeout{20};

SigninPanel& Form() {
    return *InputSceneManager::Instance()->SigninPanel;
}

}  // namespace

void InputSceneInitialize::OnCreate() {
    neighbours::SetConnector(neighbours::Connector::Disabled);
}

void InputSceneInitialize::OnStart() {
    Log::Debug("InputSceneInitialize : Start()動作");
    ScenarioResourceInitialize();

    ClientModeController& modes = *ClientModeController::Instance();
    switch (Settings::Get().TrainingMode) {
        case Constants::ClientTrainingMode::Group: modes.ChangeGroupMode_MessageWait(); break;
        case Constants::ClientTrainingMode::Self:
            modes.ChangeSelfMode_MessageSelect();
            Log::Debug("Room client: {}", ToString(neighbours::TraineeRoomClient().State()));
            StartRoutine(ConnectStartGroupMode());
            break;
        case Constants::ClientTrainingMode::Before:
            modes.ChangeBeforeMode(true, SigninTitle::kReady);
            if (CheckPermitAutoSignin()) StartRoutine(AutoSignin());
            break;
    }
}

void InputSceneInitialize::ScenarioResourceInitialize() {
    InnerResourceManager& registry = InnerResourceManager::Instance();
    registry.ImageStorage().Clear();
    registry.Initialize();
    Guarded("clearing the last scenario", [] { GraphicManager::Instance().Clear(); });
}

void InputSceneInitialize::CallDialogClose() {
    if (const Ref<Dialog> dialog = ClientDialogManager::Instance()->openDialog) dialog->CloseDialog();
}

Routine InputSceneInitialize::ConnectStartGroupMode() {
    while (ClientDialogManager::Instance()->openDialog) co_await Seconds(kDialogPollSeconds);
    ClientModeController& modes = *ClientModeController::Instance();
    if (modes.showGroupModeJoinDialog && !modes.noSelectGroupModeJoinDialog) {
        InputSceneManager::Instance()->ShowGroupModeJoinDialog(S3Connection::kJoinOffer);
    } else {
        modes.showGroupModeJoinDialog = true;
    }
}

bool InputSceneInitialize::CheckPermitAutoSignin() {
    const StoredSignin::Account account = StoredSignin::LoadAccount();
    S3Connection& cloud = *S3Connection::Instance();
    if (neighbours::UsesLanTransport()) {
        if (!account.id.empty()) Form().SetUserID(account.id);
        if (!account.password.empty()) Form().SetPassword(account.password);
    } else {
        if (!account.id.empty()) cloud.userID = account.id;
        if (!account.password.empty()) cloud.userPass = account.password;
    }

    const std::string deviceName = StoredSignin::LoadDeviceName();
    if (!deviceName.empty()) Form().SetDeviceID(deviceName);
    return !deviceName.empty();
}

Routine InputSceneInitialize::AutoSignin() {
    if (neighbours::UsesLanTransport()) co_return Form().OnClickSigninButton();

    Form().ShowSwitchSigninPanel(true, SigninTitle::kUnderWay);
    if (!HasNetwork()) co_await Seconds(kSecondsForNetworkToComeUp);
    co_await Check();
    if (Settings::Get().NetAccess) co_return S3Connection::Instance()->SigninRoot();

    Form().ShowSwitchSigninPanel(true, SigninTitle::kReady);
    neighbours::ShowLinkStatus(neighbours::LinkStatus::NoInternet);
}

Routine InputSceneInitialize::Check() {
    const std::string probe = FrontEndSettings::Get().signinProbe;
    bool reachable = true;
    if (!probe.empty()) {
        const HttpResponse response = co_await Service<HttpClient>().Get(probe, {.timeout = kProbeTimeout});
        reachable = response.outcome != HttpOutcome::ConnectionError;
    }
    Settings::Get().NetAccess = reachable;
}

}  // namespace orvale
