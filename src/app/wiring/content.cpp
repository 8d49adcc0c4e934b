/*
 * Connects sign-in, downloads and course playback to the panels, popups and network objects that
 * serve them. Most functions look up a singleton and quietly do nothing without it. The LAN
 * sign-in spans two of them: BeginLanSignin stores the form and starts the client, and
 * FinishLanSignin sends the trainee's name once there is a link to carry it.
 */
#include "accounts/course/continuous_playback_manager.h"
#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "content/neighbours.h"
#include "engine/settings/settings.h"
#include "frontend/neighbours.h"
#include "frontend/rig/client_controller_ref.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/stored_signin.h"
#include "runtime/core/log.h"

namespace orvale::neighbours {

Routine CheckLocalContent() {
    PreDownloadManager* manager = PreDownloadManager::Instance();
    if (manager) co_await manager->CheckPreDonwloadStatus(Catalogue::Entries());
}

void ShowSigninPanel(const std::string& title) {
    if (const InputSceneManager* scene = InputSceneManager::Instance())
        scene->SigninPanel->ShowSwitchSigninPanel(true, title);
}

void ShowGuideText(const std::string& text) {
    if (const InputSceneManager* scene = InputSceneManager::Instance()) scene->GroupPanel->SetGuideText(text);
}

void RefreshStorageChoices() {
    if (const InputSceneManager* scene = InputSceneManager::Instance()) scene->SettingPanel->CheckStorage();
}

void ActivateVrCommon() {
    const ClientControllerRef* references = ClientControllerRef::Instance();
    // The references may exist without this node, so both are checked.
    if (references && references->vrCommon) references->vrCommon->SetActive(true);
}

void ChangeToSelfMode(const std::string& title, const std::string& text) {
    // The setting changes even when there is no mode controller to carry out the switch.
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Self;
    if (ClientModeController* modes = ClientModeController::Instance()) modes->ChangeSelfMode(title, text);
}

void OfferGroupTrainingAgain(const std::string& message) {
    InputSceneManager* scene = InputSceneManager::Instance();
    // The offer is made only if the scene is marked for signing in again.
    if (!scene || !scene->reSignin) return;
    // The mode controller is taken to exist whenever the input scene does. The flag is raised
    // before the dialog opens.
    ClientModeController::Instance()->showGroupModeJoinDialog = true;
    scene->ShowGroupModeJoinDialog(message);
}

bool SignsInOverLan() {
    return NetworkUtility::IsP2P();
}

void BeginLanSignin() {
    if (const InputSceneManager* scene = InputSceneManager::Instance()) {
        const SigninPanel& form = *scene->SigninPanel;
        // The account and device name are stored before the client starts. Without the input scene
        // nothing is saved and the client starts with what was stored earlier.
        StoredSignin::SaveLanAccount({form.UserID(), form.Password()});
        StoredSignin::SaveDeviceName(form.DeviceID());
    }
    StartLanClient();
}

// A host that strangers kept the trainee from may be found only after the sign-in has given up on it; the trainee
// introduces itself then.
void FinishLanSignin() {
    InputSceneManager::P2PConnectCheck();
    const std::string name = P2PConnection::Instance()->deviceID;
    ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    // The name is captured by value because this may run long after the function has returned.
    const auto introduce = [name] { Messages().userName->Send(name); };
    // With the link up the name goes out at once, and likewise when there is no LAN manager to
    // wait for. Otherwise it is sent on the next connection.
    if (NetworkUtility::IsLinkUp() || !lan) return introduce();
    lan->OnNextConnect(introduce);
}

void ReportDownloadStage(int stage, int stageCount) {
    if (const MessangerController* messages = MessangerController::Instance()) {
        // Stage 2 of 5 is sent as the name of the download status followed by ",2:5".
        messages->clientStatusMessanger->Send(
            fmt::format("{},{}:{}", NameOf(ClientStatusType::Download), stage, stageCount));
    }
}

void AlertDownloadFailure(const std::string& title, const std::string& message, AfterAlert after) {
    // Logged first, so the failure leaves a trace even where no popup can be shown.
    Log::Warning("{} {}", title, message);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ErrorAlert(title, message, "", PopupManager::RETURM_START, after);
}

InnerResource* LessonResources(int index) {
    const ContinuousPlaybackManager* sequencer = ContinuousPlaybackManager::Instance();
    // The signed size compares directly with the index, so -1 and an index equal to the size both
    // give null. The sequencer keeps hold of the resource and the caller gets a bare pointer.
    const bool held = sequencer && index >= 0 && index < std::ssize(sequencer->innerResources);
    return held ? sequencer->innerResources[index].Get() : nullptr;
}

}  // namespace orvale::neighbours
