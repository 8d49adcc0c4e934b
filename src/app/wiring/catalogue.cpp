#include "catalogue/neighbours.h"
#include "runtime/scene/world.h"

namespace orvale::neighbours {
namespace {

// UNWIRED: goes once the functions below reach the classroom's own state
struct ClassroomState {
    std::string scenarioID;
    bool fromControlAutoFlg = true;
};

}  // namespace

void HideInputCanvas() {
    // UNWIRED: deactivate InputSceneManager's inputCanvas
}

void StopScenarioStart() {
    // UNWIRED: InputController's StopCo
}

void ReportStatus(const std::string& /*text*/) {
    // UNWIRED: ClientStatusMessangerBehaviour's Send(text)
}

void ReportReadyToPlay(bool /*ready*/) {
    // UNWIRED: ReadyToPlayScenarioBehaviour's Send
}

void ReportScenarioPlaying(bool /*playing*/) {
    // UNWIRED: ScenarioPlayFlagBehaviour's Send
}

std::string ChosenScenarioId() {
    // UNWIRED: ScenarioIDSendBehaviour's scenarioID
    return State<ClassroomState>().scenarioID;
}

void SetChosenScenarioId(const std::string& id) {
    // UNWIRED: ScenarioIDSendBehaviour's scenarioID
    State<ClassroomState>().scenarioID = id;
}

bool StartOrdered() {
    // UNWIRED: ReadyToPlayScenario's isPlay
    return false;
}

void ClearStartOrder() {
    // UNWIRED: clear ReadyToPlayScenario's isPlay
}

bool PlayModeIsAutomatic() {
    // UNWIRED: PingStatus's fromControlAutoFlg
    return State<ClassroomState>().fromControlAutoFlg;
}

void SetPlayModeAutomatic(bool automatic) {
    // UNWIRED: set PingStatus's fromControlAutoFlg, and MovieModeSwitchBehaviour's SetAutoFlg
    State<ClassroomState>().fromControlAutoFlg = automatic;
}

RoutineOf<std::optional<std::string>> ReadMarkerPositions(std::string /*userName*/, std::string /*contentName*/) {
    // UNWIRED: MarkerRecord's ReadStart(userName, contentName); yield getValue (and empty it), or none after a failure
    co_return std::nullopt;
}

}  // namespace orvale::neighbours
