#include "accounts/course/continuous_playback_manager.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "content/neighbours.h"
#include "engine/settings/settings.h"
#include "frontend/rig/client_controller_ref.h"
#include "runtime/core/log.h"

namespace orvale::neighbours {

Routine CheckLocalContent() {
    PreDownloadManager* manager = PreDownloadManager::Instance();
    if (manager) co_await manager->CheckPreDonwloadStatus(Catalogue::Entries());
}

void ShowSigninPanel(const std::string& /*title*/) {
    // UNWIRED: InputSceneManager's SigninPanel, ShowSwitchSigninPanel(true, title)
}

void ShowGuideText(const std::string& /*text*/) {
    // UNWIRED: InputSceneManager's GroupPanel, GuideText = text
}

void RefreshStorageChoices() {
    // UNWIRED: InputSceneManager's SettingPanel, CheckStorage()
}

void ActivateVrCommon() {
    const ClientControllerRef* references = ClientControllerRef::Instance();
    if (references && references->vrCommon) references->vrCommon->SetActive(true);
}

void ChangeToSelfMode(const std::string& /*title*/, const std::string& /*text*/) {
    // UNWIRED: ClientModeController::ChangeSelfMode(title, text), in place of this line
    Settings::Get().TrainingMode = Constants::ClientTrainingMode::Self;
}

void OfferGroupTrainingAgain(const std::string& /*message*/) {
    // UNWIRED: when InputSceneManager's reSignin is set, ClientModeController's showGroupModeJoinDialog = true and
    // noSelectGroupModeJoinDialog = false, then InputSceneManager's ShowGroupModeJoinDialog(message)
}

bool SignsInOverLan() {
    return NetworkUtility::IsP2P();
}

void BeginLanSignin() {
    // UNWIRED: store SigninPanel's form under tsrk_onpre_id, tsrk_onpre_pass (protected) and tsrk_photon_userName, and
    // start the LAN client
}

void FinishLanSignin() {
    // UNWIRED: InputSceneManager's P2PConnectCheck, then send P2PConnection's deviceID as the trainee's user name
}

void ReportDownloadStage(int stage, int stageCount) {
    if (const MessangerController* messages = MessangerController::Instance()) {
        messages->clientStatusMessanger->Send(
            fmt::format("{},{}:{}", NameOf(ClientStatusType::Download), stage, stageCount));
    }
}

void AlertDownloadFailure(const std::string& title, const std::string& message, AfterAlert after) {
    Log::Warning("{} {}", title, message);
    if (PopupManager* popups = PopupManager::Instance())
        popups->ErrorAlert(title, message, "", PopupManager::RETURM_START, after);
}

InnerResource* LessonResources(int index) {
    const ContinuousPlaybackManager* sequencer = ContinuousPlaybackManager::Instance();
    return sequencer && index < std::ssize(sequencer->innerResources) ? sequencer->innerResources[index].Get()
                                                                      : nullptr;
}

}  // namespace orvale::neighbours
