#include "classroom/messages/messanger_controller.h"

namespace orvale::inline Brookvane::inline Network {

void MessangerController::OnCreate() {
    Fill(disconnect, applicationQuit, applicationOpen, applicationStatus, addressName, packageName, userName);
    Fill(clientStatusMessanger, clientStatusRequest, scenarioPlayFlag, scenarioPlayFlagRequest, readyToPlayScenario,
         scenarioResourceMessanger, contentsNameSender, preDLCancel);
    Fill(scenarioIDSend, startPlayScenario, pause, jump, controlAppExit);
    Fill(movieModeSwitch, preDownloadControl, contentsDataFromControlSender, clientCameraControl, ControlTypeMessanger);
    Fill(communicationMessenger, communicationResponseBehaviour, regardPositionSpecificationBehaviour,
         regardPositionDisplay, regardPositionStopDisplay, hostProjectionSetting, hostProjectionFromClient);
}

BaseMessanger* MessangerController::FindServerMessage(MsgType type) const {
    for (BaseMessanger* message : GetNode().FindAll<BaseMessanger>()) {
        if (message->IsServerMessage() && message->GetMsgType() == type) return message;
    }
    return nullptr;
}

void MessangerController::ReportPlaying() const {
    scenarioPlayFlag->Send("true");
    clientStatusMessanger->SendTraining(ClientStatus::ContentsPlaying);
}

void MessangerController::ReportWaiting() const {
    scenarioPlayFlag->Send("false");
    clientStatusMessanger->SendTraining(ClientStatus::Waiting);
}

}  // namespace orvale::inline Brookvane::inline Network
