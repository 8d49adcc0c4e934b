#include "classroom/popups/popup_manager.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/room/client_connector.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/scenario_stage.h"
#include "content/cloud/s3_connection.h"
#include "engine/settings/settings.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr double kAlertSeconds = 3;
constexpr double kMiniSeconds = 5;

void PutScenarioAway() {
    HideScenario();
    ReleaseScenarioResources();
}

}  // namespace

void PopupManager::CallPopup(std::string_view title, std::string_view message, std::string_view button,
                             std::string_view kind) {
    if (isOpen || isOpen_twoButton) return;
    if (kind == RE_SIGNIN) {
        OpenTakeOverWindow(title, message, button);
        return;
    }
    closingAlert.Stop();
    isOpen = PopWindow::Open<PopWindow>(PopWindow::Place::Centre);
    isOpen->SetPopMessage(title, message, button);
    BindButton(*isOpen->button, kind);
    if (kind == END_TITLE && button.empty()) StartRoutine(AppExit());
}

void PopupManager::BindButton(Button& button, std::string_view kind) {
    const auto bind = [&](void (PopupManager::*action)()) {
        button.OnClick.Subscribe(*this, [this, action] { (this->*action)(); });
    };
    if (kind.empty()) bind(&PopupManager::DestroyPopup);
    if (kind == RE_CONNECT) bind(&PopupManager::OnClickButton);
    if (kind == AUTHENTICATION_FAILE_TITLE) bind(&PopupManager::OnClickButtonToSigninScreen);
    if (kind == END_TITLE) bind(&PopupManager::OnAppExitButton);
}

void PopupManager::CallPopupMini(std::string_view title, std::string_view message, Reconnect connect) {
    if (!isOpen_mini) isOpen_mini = PopWindow::Open<PopWindow>(PopWindow::Place::Low);
    isOpen_mini->SetPopMessage(title, message);
    Replace(closingMini, WaitDestroyPopupMini());

    if (title == NOTICE_TITLE) {
        if (InInputScene()) HideScenario();
    } else if (connect == Reconnect::Yes) {
        closingMini.Stop();
        StartReconnecting();
    } else {
        LeaveClass();
    }
}

void PopupManager::LeaveClass() {
    reconnecting.Stop();
    if (NetworkUtility::IsP2P()) {
        StartRoutine(AppExit());
    } else {
        HideScenario();
        Scenes().Load(SceneNames::kInput);
    }
}

void PopupManager::ErrorAlert(std::string_view title, std::string_view message, std::string_view button,
                              std::string kind, AfterAlert after) {
    if (!isOpen) isOpen = PopWindow::Open<PopWindow>(PopWindow::Place::Centre);
    isOpen->SetPopMessage(title, message, button);
    isOpen->button->OnClick.Clear();
    closingAlert.Stop();

    if (after == AfterAlert::Stay) {
        closingAlert = StartRoutine(WaitDestroyPopup());
    } else if (button.empty()) {
        if (!returning.Running()) returning = StartRoutine(ReturnInputScene(std::move(kind)));
    } else {
        isOpen->button->OnClick.Subscribe(*this, [this, kind] { OnErrorAlertButton(kind); });
    }
}

void PopupManager::OnErrorAlertButton(const std::string& kind) {
    if (kind == RETURM_START) {
        const std::string& pack = Settings::Get().Pack;
        const bool inCourse = pack != Settings::kNoPack && pack != Settings::kSelfStudyPack;
        if (InInputScene() && RefreshDlNow()) {
            Messages().ReportPlaying();
        } else {
            Scenes().Load(inCourse ? SceneNames::kQdLogin : SceneNames::kInput);
        }
    }
    DestroyPopup();
}

Routine PopupManager::ReturnInputScene(std::string kind) {
    co_await Seconds(kAlertSeconds);
    OnErrorAlertButton(kind);
    PutScenarioAway();
}

void PopupManager::ForestallReturn() {
    if (!returning.Running()) return;
    returning.Stop();
    DestroyPopup();
    PutScenarioAway();
}

void PopupManager::DestroyPopup() {
    if (isOpen) isOpen->Close();
    isOpen = nullptr;
}

void PopupManager::DestroyPopupMini() {
    if (isOpen_mini) isOpen_mini->Close();
    isOpen_mini = nullptr;
}

void PopupManager::OnClickButton() {
    Log::Debug("ボタン押した");
    DestroyPopup();
    if (!ClientConnectorSelector::Instance()) return;
    if (!NetworkUtility::IsP2P()) {
        PhotonNetworkManager::Instance().RoomName = ToLower(S3Connection::Instance()->userID);
        PhotonNetworkManager::Instance().StartAsClient();
    } else if (ProjectNetworkManager* lan = ProjectNetworkManager::Instance()) {
        lan->StartAsClient();
    }
}

void PopupManager::OnClickButtonToSigninScreen() {
    Log::Debug("ボタン押した");
    DestroyPopup();
    if (InInputScene()) Settings::Get().TrainingMode = Constants::ClientTrainingMode::Before;
}

void PopupManager::OnAppExitButton() {
    World::Current().RequestQuit();
}

bool PopupManager::RefreshDlNow() {
    neighbours::SendToInputController("DLNow");
    return dlNow;
}

void PopupManager::Replace(Routine& slot, Routine routine) {
    slot.Stop();
    slot = StartRoutine(std::move(routine));
}

Routine PopupManager::WaitDestroyPopup() {
    co_await Seconds(kAlertSeconds);
    DestroyPopup();
}

Routine PopupManager::WaitDestroyPopupMini() {
    co_await Seconds(kMiniSeconds);
    DestroyPopupMini();
}

Routine PopupManager::AppExit() {
    co_await Seconds(kAlertSeconds);
    OnAppExitButton();
}

}  // namespace orvale::inline Brookvane::inline Network
