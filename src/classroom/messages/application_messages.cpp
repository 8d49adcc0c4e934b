#include "classroom/messages/application_messages.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/roster/user_list_view_controller.h"
#include "classroom/scenario_stage.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

constexpr char kIdentifierKey[] = "applicationIdentifier";
constexpr char kValuesKey[] = "applicationMessageValues";

}  // namespace

void DisconnectMessanger::OnReceive(int /*connectionId*/, const EmptyPayload& /*msg*/) {
    if (!OverLan()) {
        Log::Debug("DisconnectMessanger : OnReceivePhoton");
        Settings::Get().TrainingMode = Constants::ClientTrainingMode::Self;
        PhotonNetworkManager::Instance().LeaveRoom();
        neighbours::AllowGroupJoinOffer();
    } else if (ProjectNetworkManager* lan = ProjectNetworkManager::Instance()) {
        lan->StopClient();
        // Or the watchdog would take this for a lost link, and reconnect.
        Settings::Get().NetAccess = false;
        // The pop-up is what quits, and it would be dropped behind another.
        PopupManager& popups = *PopupManager::Instance();
        popups.ForestallReturn();
        popups.DestroyPopup();
        popups.CallPopup(PopupManager::END_TITLE, PopupManager::CONTROL_APP_WAIT_MESSAGE, "", PopupManager::END_TITLE);
    }
}

void ApplicationQuitMessanger::Send(int connectionId, const EmptyPayload& msg) {
    Log::Debug("ApplicationQuitMessangerBehaviour : Send / {0}", connectionId);
    UserListViewController& list = *UserListViewController::Instance();
    if (!list.Find(connectionId)) return Log::Debug("UserNamesに {0} はない", -1);
    list.SetState(connectionId, UserState::Idle);
    SendToClient(msg, connectionId);
}

void ApplicationQuitMessanger::Entry(Action dlStopAction, Action endScenarioAction) {
    dlStop = std::move(dlStopAction);
    endScenario = std::move(endScenarioAction);
}

void ApplicationQuitMessanger::EndScenario() {
    ClearScenario();
}

void ApplicationQuitMessanger::OnReceive(int /*connectionId*/, const EmptyPayload& /*msg*/) {
    if (InPlayScene()) {
        PopupManager::Instance()->ErrorAlert(PopupManager::END_TITLE, PopupManager::COMPLETE_SCENARIO_MESSAGE, "",
                                             PopupManager::RETURM_START, AfterAlert::ReturnToInputScene);
        RunIfSet(endScenario);
    } else {
        RunIfSet(dlStop);
        Scenes().Load(SceneNames::kInput);
    }
    Messages().scenarioPlayFlag->Send("false");
    Messages().readyToPlayScenario->Send("true");
    Messages().clientStatusMessanger->SendTraining(ClientStatus::Waiting);
}

MessageContentMap ApplicationStatusMessage::Serialize() const {
    MessageContentMap map{{kIdentifierKey, applicationIdentifier}};
    map.SetBytes(kValuesKey, applicationMessageValues);
    return map;
}

std::optional<ApplicationStatusMessage> ApplicationStatusMessage::Deserialize(const MessageContentMap& map) {
    const std::optional<std::string> identifier = map.GetText(kIdentifierKey);
    const Bytes* values = map.GetBytes(kValuesKey);
    const bool wrongType = (!identifier && map.HasValue(kIdentifierKey)) || (!values && map.HasValue(kValuesKey));
    if (wrongType) return std::nullopt;
    return ApplicationStatusMessage{identifier.value_or(""), values ? *values : Bytes()};
}

void ApplicationStatusMessage::Write(PayloadWriter& writer) const {
    writer.WriteString(applicationIdentifier);
    writer.WriteBytes(applicationMessageValues);
}

void ApplicationStatusMessanger::OnReceive(int /*connectionId*/, const ApplicationStatusMessage& msg) {
    if (msg.applicationIdentifier == ToLowerAscii(ClassroomSettings::Get().package)) {
        RunIfSet(receviedAction, msg);
    } else {
        App::Open(msg.applicationIdentifier);
    }
}

}  // namespace orvale::inline Brookvane::inline Network
