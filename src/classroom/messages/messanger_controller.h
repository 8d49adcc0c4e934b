#pragma once

#include "classroom/messages/application_messages.h"
#include "classroom/messages/control_messages.h"
#include "classroom/messages/identity_messages.h"
#include "classroom/messages/live_tool_messages.h"
#include "classroom/messages/scenario_messages.h"
#include "classroom/messages/status_messages.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// Holds one component for each message type, all on its own node, for the whole run.
class MessangerController : public Singleton<MessangerController> {
public:
    // For the message types of later folders, which have no field here: added at start-up, then looked up by type.
    template <std::derived_from<BaseMessanger> Behaviour>
    Behaviour& Add() {
        return GetNode().Add<Behaviour>();
    }
    template <std::derived_from<BaseMessanger> Behaviour>
    Behaviour* Find() const {
        return GetNode().Get<Behaviour>();
    }
    // The message that the host sends under that code, or none.
    BaseMessanger* FindServerMessage(MsgType type) const;

    // The play flag, then the training status that goes with it.
    void ReportPlaying() const;
    void ReportWaiting() const;

    DisconnectMessangerBehaviour* disconnect = nullptr;
    ApplicationQuitMessangerBehaviour* applicationQuit = nullptr;
    ApplicationOpenMessangerBehaviour* applicationOpen = nullptr;
    ApplicationStatusMessangerBehaviour* applicationStatus = nullptr;
    AddressNameMessangerBehavior* addressName = nullptr;
    PackageNameMessangerBehaviour* packageName = nullptr;
    UserNameMessangerBehaviour* userName = nullptr;
    JumpMessangerBehaviour* jump = nullptr;
    ScenarioIDSendBehaviour* scenarioIDSend = nullptr;
    MovieModeSwitchBehaviour* movieModeSwitch = nullptr;
    ScenarioResourceMessangerBehaviour* scenarioResourceMessanger = nullptr;
    ControlAppExitBehaviour* controlAppExit = nullptr;
    PauseBehaviour* pause = nullptr;
    ReadyToPlayScenarioBehaviour* readyToPlayScenario = nullptr;
    StartPlayScenarioBehaviour* startPlayScenario = nullptr;
    ScenarioPlayFlagBehaviour* scenarioPlayFlag = nullptr;
    ScenarioPlayFlagRequestBehaviour* scenarioPlayFlagRequest = nullptr;
    ClientStatusMessangerBehaviour* clientStatusMessanger = nullptr;
    ClientStatusRequestMessangerBehaviour* clientStatusRequest = nullptr;
    PreDownloadControlBehaviour* preDownloadControl = nullptr;
    ClientCameraControlBehaviour* clientCameraControl = nullptr;
    ContentsNameSenderBehaviour* contentsNameSender = nullptr;
    ContentsDataFromControlSenderBehaviour* contentsDataFromControlSender = nullptr;
    CommunicationMessengerBehaviour* communicationMessenger = nullptr;
    CommunicationResponseBehaviour* communicationResponseBehaviour = nullptr;
    RegardPositionDisplayBehaviour* regardPositionDisplay = nullptr;
    RegardPositionSpecificationBehaviour* regardPositionSpecificationBehaviour = nullptr;
    RegardPositionStopDisplayBehaviour* regardPositionStopDisplay = nullptr;
    ControlTypeMessangerBehaviour* ControlTypeMessanger = nullptr;
    HostProjectionSettingBehaviour* hostProjectionSetting = nullptr;
    HostProjectionFromClientBehaviour* hostProjectionFromClient = nullptr;
    PreDLCancelBehaviour* preDLCancel = nullptr;

private:
    void OnCreate() override;

    template <class... Behaviours>
    void Fill(Behaviours*&... fields) {
        ((fields = &Add<Behaviours>()), ...);
    }
};

// For code that runs only where the classroom root exists.
inline MessangerController& Messages() {
    return *Ref(MessangerController::Instance());
}

}  // namespace orvale::inline Brookvane::inline Network
