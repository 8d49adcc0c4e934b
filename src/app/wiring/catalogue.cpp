/*
 * Forwards requests to the input scene, the classroom messages, the ping state and the marker
 * records. The singletons are looked up at the time of each call, and a missing one turns the
 * request into nothing or into a default answer. The chosen scenario and the start order are
 * shared values, read and written in place through static accessors.
 */
#include "accounts/records/marker_record.h"
#include "catalogue/neighbours.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/room/ping_status.h"
#include "engine/neighbours.h"
#include "frontend/scene/input_controller.h"
#include "frontend/scene/input_scene_manager.h"

namespace orvale::neighbours {

void HideInputCanvas() {
    if (const InputSceneManager* scene = InputSceneManager::Instance()) scene->inputCanvas->SetActive(false);
}

void StopScenarioStart() {
    if (InputController* controller = InputController::Instance()) controller->StopCo();
}

void KeepCloudDownload(Routine download) {
    // Replaces whatever routine the controller held; without a controller the one passed in is
    // dropped.
    if (InputController* controller = InputController::Instance()) controller->s3IEnumerator = std::move(download);
}

void ReportStatus(const std::string& text) {
    if (HasMessageHolder()) Messages().clientStatusMessanger->Send(text);
}

void ReportReadyToPlay(bool ready) {
    if (HasMessageHolder()) Messages().readyToPlayScenario->Send(ready ? "true" : "false");
}

void ReportScenarioPlaying(bool playing) {
    if (HasMessageHolder()) Messages().scenarioPlayFlag->Send(playing ? "true" : "false");
}

std::string ChosenScenarioId() {
    return ScenarioIDSend::scenarioID();
}

void SetChosenScenarioId(const std::string& id) {
    ScenarioIDSend::scenarioID() = id;
}

bool StartOrdered() {
    return ReadyToPlayScenario::isPlay();
}

void ClearStartOrder() {
    ReadyToPlayScenario::isPlay() = false;
}

bool PlayModeIsAutomatic() {
    const PingStatus* ping = PingStatus::Instance();
    // Without a ping status the mode counts as automatic.
    return !ping || ping->fromControlAutoFlg;
}

// The names are taken by value because the coroutine may outlive the caller's strings.
RoutineOf<std::optional<std::string>> ReadMarkerPositions(std::string userName, std::string contentName) {
    const Ref<MarkerRecord> markers = MarkerRecord::Instance();
    if (!markers) co_return std::nullopt;
    const std::optional<std::string> positions = co_await markers->ReadStart(userName, contentName);
    // The result is already in a local variable, so emptying the record's buffer does not touch
    // it.
    markers->getValue.clear();
    co_return positions;
}

}  // namespace orvale::neighbours
