#include "classroom/messages/scenario_messages.h"

#include "classroom/messages/messanger_controller.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/roster/user_list_view_controller.h"
#include "classroom/scenario_stage.h"
#include "engine/common.h"
#include "engine/plot/plot_manager.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

struct ChosenScenario {
    std::string id;
};

// The id goes on to name a folder and a cloud object.
bool IsUsableScenarioId(std::string_view id) {
    return static_cast<bool>(SafePath("scenarios", id));
}

}  // namespace

std::string& ScenarioIDSend::scenarioID() {
    return State<ChosenScenario>().id;
}

void ScenarioIDSend::Send(int connectionId, const StringPayload& msg) {
    Log::Debug("ScenarioIDSendBehaviour : Send内");
    TextTable& playFlag = Messages().scenarioPlayFlag->playFlag;
    TextTable& readyFlag = Messages().readyToPlayScenario->readyFlag;
    const std::string firstField = Split(msg.ToText(), ",").front();
    if (Holds(playFlag, connectionId, "true")) {
        Log::Info("再生中の為、シナリオID{}の送信を中止しました。", firstField);
    } else if (Holds(readyFlag, connectionId, "false")) {
        Log::Info("再生準備中の為、シナリオID{}の送信を中止しました。", firstField);
    } else {
        playFlag[connectionId] = "true";
        readyFlag[connectionId] = "false";
        SendToClient(msg, connectionId);
    }
}

void ScenarioIDSend::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    Log::Debug("{}", msg.ToText());
    scenarioID().clear();
    const std::vector<std::string> fields = Split(msg.ToText(), ",");
    if (fields.size() < 2 || !IsUsableScenarioId(fields[1])) return;

    scenarioID() = fields[1];
    PopupManager::Instance()->ForestallReturn();
    if (InPlayScene()) ApplicationQuitMessanger::EndScenario();
    Scenes().Load(SceneNames::kInput);
    RunIfSet(scenarioStart);
}

void StartPlayScenario::Send(int connectionId, const StringPayload& msg) {
    if (UserListViewController::Instance()->Find(connectionId)) SendToClient(msg, connectionId);
}

void StartPlayScenario::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    Log::Debug("{}", msg.ToText());
    const bool start = msg.value == "true";
    if (start && InPlayScene()) {
        Log::Info("現在再生シーンの為、再生命令を拒否しました");
    } else {
        ReadyToPlayScenario::isPlay() = start;
    }
}

void Pause::Entry(Action pauseAction, Action playAction) {
    pause = std::move(pauseAction);
    play = std::move(playAction);
}

void Pause::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    if (msg.value == "play") RunIfSet(play);
    if (msg.value == "pause") RunIfSet(pause);
}

void JumpBehaviour::Jump(int index) {
    Common::Instance().Plot->ForceExecute(index);
}

void JumpBehaviour::OnStart() {
    if (MessangerController* messages = MessangerController::Instance()) {
        messages->jump->jumpAction.Subscribe(*this, [this](int index) { Jump(index); });
    }
}

void ControlAppExit::OnReceive(int /*connectionId*/, const StringPayload& /*msg*/) {
    const char* message = OverLan() ? PopupManager::CONTROL_APP_EXIT_MESSAGE : PopupManager::ROOM_BREAK_MESSAGE;
    PopupManager::Instance()->CallPopup(PopupManager::END_TITLE, message, "", PopupManager::END_TITLE);
    if (!OverLan()) isDone = true;
}

}  // namespace orvale::inline Brookvane::inline Network
