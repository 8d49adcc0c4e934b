#include "classroom/messages/control_messages.h"

#include "classroom/messages/messanger_controller.h"
#include "classroom/network_utility.h"
#include "classroom/room/ping_status.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

std::optional<Constants::QualityMode> FixedModeOf(const StringPayload& msg) {
    if (msg.value == "Qnormal") return Constants::QualityMode::Normal;
    if (msg.value == "Qlow") return Constants::QualityMode::Low;
    if (msg.value == "QDL") return Constants::QualityMode::Download;
    return std::nullopt;
}

PingStatus* TraineePingStatus() {
    return NetworkUtility::IsServer() ? nullptr : PingStatus::Instance();
}

void CloseOpenDialog() {
    const ClientDialogManager* dialogs = ClientDialogManager::Instance();
    if (dialogs && dialogs->openDialog) dialogs->openDialog->CloseDialog();
}

}  // namespace

void MovieModeSwitch::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    if (msg.value == "Qauto") {
        AutoFlg = true;
    } else if (const auto mode = FixedModeOf(msg)) {
        Settings::Get().PlayMode = *mode;
        AutoFlg = false;
    }
}

void MovieModeSwitchBehaviour::OnCreate() {
    if (const PingStatus* ping = TraineePingStatus()) SetAutoFlg(ping->fromControlAutoFlg);
    MessangerBehaviour::OnCreate();
}

void MovieModeSwitchBehaviour::OnStep() {
    if (PingStatus* ping = TraineePingStatus()) ping->fromControlAutoFlg = ping->changeFirstTime = GetAutoFlg();
}

void PreDownloadControl::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    const std::vector<std::string> fields = Split(msg.ToText(), ":");
    const std::string& word = fields.front();
    const bool hasTargets = fields.size() > 1;
    if (word == "start") {
        Log::Debug("Start Pre Download All Scenarios");
        RunIfSet(actions.preDLStart);
    } else if (word == "delete") {
        Log::Debug("Start Delete Pre Download Data All Scenarios");
        RunIfSet(actions.preDLDelete);
    } else if (word == "start_select" && hasTargets) {
        Log::Debug("Start Pre Download Select Scenarios");
        RunIfSet(actions.preDLStartSelect, fields[1]);
    } else if (word == "delete_select" && hasTargets) {
        Log::Debug("Start Delete Pre Download Data Select Scenarios");
        RunIfSet(actions.preDLDeleteSelect, fields[1]);
    } else if (word == "cancel_download") {
        Log::Debug("Pre Download Cancel");
        RunIfSet(actions.preDLCancel);
    } else if (word == "dialog_close") {
        CloseOpenDialog();
    }
}

bool ContentsDataFromControlSender::SendToAll(const StringPayload& msg) const {
    Log::Debug("ContentsDataFromControlSenderBehaviour : SendToAll : {}", msg.ToText());
    return ServerMessanger::SendToAll(msg);
}

void ClientCameraControl::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    if (msg.value == "reset") RunIfSet(centerReset);
}

void ControlTypeMessanger::OnReceive(int connectionId, const StringPayload& msg) {
    Log::Debug("■：{}", msg.ToText());
    TextCommand::OnReceive(connectionId, msg);
    Messages().communicationResponseBehaviour->Respond("mute,True");
}

}  // namespace orvale::inline Brookvane::inline Network
