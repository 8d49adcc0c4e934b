#include "classroom/messages/status_messages.h"

#include "classroom/console/dialog_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/roster/connected_users.h"
#include "classroom/roster/user_list_view_controller.h"
#include "classroom/scenario_stage.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {

void ClientStatusMessanger::ReceiveTrainingMsg(ConnectedUserInfo& user, std::string_view status) {
    user.SetStatus(ParseEnum<ClientStatus>(status).value_or(ClientStatus::None));
    if (user.Status() != ClientStatus::Waiting) return;
    TextTable& playFlag = Messages().scenarioPlayFlag->playFlag;
    TextTable& readyFlag = Messages().readyToPlayScenario->readyFlag;
    if (Holds(playFlag, user.connectionId, "true")) playFlag[user.connectionId] = "false";
    if (Holds(readyFlag, user.connectionId, "false")) readyFlag[user.connectionId] = "true";
}

void ClientStatusMessanger::ReceiveNetworkMsg(ConnectedUserInfo& user, std::string_view status) {
    using enum Constants::QualityMode;
    const auto mode = ParseEnum<Constants::QualityMode>(Split(status, ":").front());
    if (mode == Normal || mode == Low || mode == Download) user.SetQualityMode(*mode);
}

void ClientStatusMessanger::ReceivePreDLFailed(ConnectedUserInfo& /*user*/, std::string_view /*status*/) {
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->OpenFailedPreDLPlay();
}

void ClientStatusMessanger::ReceiveHaveContentsResult(int /*connectionId*/, std::string_view text) {
    Log::Debug("ReceiveHaveContentResult : {}", text);
}

void ClientStatusRequestMessanger::OnReceive(int /*connectionId*/, const StringPayload& /*msg*/) {
    Log::Debug("ClientStatusRequest : ReceiveEvent");
}

void ScenarioPlayFlag::OnReceive(int connectionId, const StringPayload& msg) {
    const std::string flag = msg.ToText();
    const bool first = playFlag.emplace(connectionId, flag).second;
    UserListViewController& list = *UserListViewController::Instance();
    if (first || !list.Find(connectionId)) return;

    playFlag[connectionId] = flag;
    if (flag == "true") list.SetState(connectionId, UserState::Playing);
    if (flag == "false") list.SetState(connectionId, UserState::Idle);
}

void ScenarioPlayFlagRequest::OnReceive(int /*connectionId*/, const StringPayload& /*msg*/) {
    if (!InInputScene()) {
        Messages().ReportPlaying();
        return;
    }
    const bool downloading = PopupManager::Instance()->RefreshDlNow();
    Messages().scenarioPlayFlag->Send(downloading ? "true" : "false");
    if (downloading) Messages().clientStatusMessanger->SendTraining(ClientStatus::ContentsDownloading);
}

bool& ReadyToPlayScenario::isPlay() {
    struct StartOrder {
        bool given = false;
    };
    return State<StartOrder>().given;
}

void ReadyToPlayScenario::OnReceive(int connectionId, const StringPayload& msg) {
    const std::string& flag = readyFlag[connectionId] = msg.ToText();
    UserListViewController& list = *UserListViewController::Instance();
    const UserListEntry* entry = list.Find(connectionId);
    if (!entry) return;

    if (flag == "false") {
        const ConnectedUserInfo* user = ConnectedUserManager::Instance().GetConnectedUserInfo(connectionId);
        const bool downloading = user && user->Status() == ClientStatus::ContentsDownloading;
        list.SetState(connectionId, downloading ? UserState::Preparing : UserState::Idle);
    } else if (flag == "true" && entry->state == UserState::Preparing) {
        list.SetState(connectionId, UserState::Ready);
    }
}

void ScenarioResourceMessanger::OnReceive(int connectionId, const StringPayload& msg) {
    values[connectionId] = msg.ToText();
    TextReport::OnReceive(connectionId, msg);
    Log::Debug("受信value : {}", msg.ToText());
}

void ScenarioResourceNameSender::OnShown() {
    if (NetworkUtility::IsLinkUp()) Messages().scenarioResourceMessanger->Send(resourceName);
}

}  // namespace orvale::inline Brookvane::inline Network
