#include "classroom/executor/client_messanger_initializer.h"

#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/room/photon_network_assistant.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using Executor = ClientMessangerFunction;

void InstallRoomHooks() {
    PhotonNetworkAssistant& hooks = PhotonNetworkAssistant::Instance();
    hooks.CallKill = neighbours::DropCall;
    hooks.CallStart = neighbours::JoinCallOfRoom;
    hooks.ClientRoomPropertiesUpdate = Executor::SetClientRoomPropertiesUpdate;
    hooks.GazeDirectionShowCheck = Executor::SetGazeDirectionShowCheck;
    hooks.HostProjectionStart = Executor::SetHostProjectionFromClient;
}

}  // namespace

void ClientMessangerInitializer::OnCreate() {
    InstallActions();
    InstallRoomHooks();
}

void ClientMessangerInitializer::InstallActions() {
    const auto bound = [this](auto operation) { return std::bind_front(operation, &executor); };
    const MessangerController& messages = Messages();
    messages.preDownloadControl->Entry({.preDLStart = bound(&Executor::PreDownloadStart_Execute),
                                        .preDLDelete = Executor::Pre_DownloadDelete_Execute,
                                        .preDLStartSelect = bound(&Executor::Pre_DownloadSelectStart),
                                        .preDLDeleteSelect = Executor::PreDonwloadDelete_SelectScenarios,
                                        .preDLCancel = Executor::PreDownloadCancel});
    messages.applicationQuit->Entry(Executor::DLStop, Executor::EndScenario);
    messages.scenarioIDSend->Entry(Executor::ScenarioStart);
    messages.pause->Entry(Executor::Pause, Executor::Play);
    messages.contentsDataFromControlSender->Entry(Executor::ContentsDataFromControl);
    messages.communicationResponseBehaviour->Entry(bound(&Executor::CommunicationResponseReceive));
    messages.regardPositionDisplay->Entry(bound(&Executor::RegardPositionDisplayReceive));
    messages.regardPositionStopDisplay->Entry(bound(&Executor::RegardPositionStopDisplayReceive));
    messages.ControlTypeMessanger->Entry(Executor::ContorolTypeReceove);
    messages.hostProjectionSetting->Entry(neighbours::SteerProjection);
    messages.clientCameraControl->Entry(Executor::CenterReset);
}

}  // namespace orvale::inline Brookvane::inline Network
