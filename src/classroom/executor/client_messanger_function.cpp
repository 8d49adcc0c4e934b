#include "classroom/executor/client_messanger_function.h"

#include "catalogue/neighbours.h"
#include "classroom/neighbours.h"
#include "classroom/scenario_stage.h"
#include "content/cloud/s3_connection.h"
#include "engine/settings/settings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

void StopDownloads() {
    neighbours::StopScenarioDownload();
    S3Connection::Instance()->StopCo();
}

}  // namespace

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
    StopDownloads();
    scenarioStart.Stop();
    scenarioStart = StartRoutine(neighbours::StartPushedScenario());
}

void ClientMessangerFunction::DLStop() {
    StopDownloads();
    scenarioStart.Stop();
    neighbours::StopScenarioStart();
}

void ClientMessangerFunction::EndScenario() {
    ClearScenario();
    neighbours::SetForcePlayStop();
}

}  // namespace orvale::inline Brookvane::inline Network
