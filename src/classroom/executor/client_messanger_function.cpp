#include "classroom/executor/client_messanger_function.h"

#include "classroom/neighbours.h"
#include "classroom/scenario_stage.h"
#include "engine/settings/settings.h"
#include "media/play_panel/play_controller.h"

namespace orvale::inline Brookvane::inline Network {

void ClientMessangerFunction::ShutdownClientApp() {
    World::Current().RequestQuit();
}

void ClientMessangerFunction::CenterReset() {
    neighbours::RecentreView();
}

void ClientMessangerFunction::ContorolTypeReceove(const std::string& text) {
    if (text == "Default") Settings::Get().ClientListType = Constants::ClientListContentType::Default;
    if (text == "Mini") Settings::Get().ClientListType = Constants::ClientListContentType::Mini;
}

void ClientMessangerFunction::ScenarioStart() {
    neighbours::SendToInputController("Command_ScenarioStart");
}

void ClientMessangerFunction::DLStop() {
    neighbours::SendToInputController("DLStop");
}

void ClientMessangerFunction::EndScenario() {
    ClearScenario();
    if (PlayController* controls = PlayController::Instance()) controls->isForcePlayStop = true;
}

}  // namespace orvale::inline Brookvane::inline Network
