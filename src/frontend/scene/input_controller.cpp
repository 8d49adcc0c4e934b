/*
 * Turns event words and the user's own choice into preparations of a scenario. Both ways end in
 * OnClickScenarioStart, which keeps the routine's handle so that ResumeCo can continue it after a
 * stop. A pushed start first waits for the play scene to be left.
 */
#include "frontend/scene/input_controller.h"

#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "content/cloud/s3_connection.h"
#include "engine/scenes/scene_frame.h"
#include "frontend/guide_texts.h"
#include "frontend/neighbours.h"
#include "frontend/scene/input_scene_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr double kPlayScenePollSeconds = 2;
constexpr double kSettleSeconds = 1;

bool ShowsDownload() {
    const InputSceneManager* scene = InputSceneManager::Instance();
    // Looks for the same guide text that Command_ScenarioStart sets, so the two must go on using
    // one constant.
    return scene && Contains(scene->GroupPanel->GuideText(), Guide::kDownloading);
}

}  // namespace

void InputController::EventCall(const std::vector<std::string>& data) {
    Log::Debug("EventCallが呼ばれた");
    for (const std::string& word : data) Log::Debug("{}", word);
    if (data.empty()) return;

    const std::string& word = data.front();
    // The stop has to precede the start below, as it ends this object's routines and would take
    // the new one with it.
    if (word == dlStop || word == commandScenarioStart) StopDownloads();
    if (word == commandScenarioStart) StartRoutine(Command_ScenarioStart());
    if (word == dlNow) neighbours::TellPopupsOfDownload(ShowsDownload());
}

void InputController::StopDownloads() {
    S3Connection::Instance()->StopCo();
    P2PConnection::Instance()->StopCo();
    StopCo();
}

Routine InputController::Command_ScenarioStart() {
    co_await CheckBackTitleScreen();
    Log::Debug("ダウンロード開始表示");
    // Looked up after the wait, since the scene may have changed during it.
    if (const InputSceneManager* scene = InputSceneManager::Instance())
        scene->GroupPanel->SetGuideText(Guide::kDownloading);
    OnClickScenarioStart();
}

Routine InputController::CheckBackTitleScreen() {
    while (Scenes().ActiveName() == PlayScene::SceneName) co_await Seconds(kPlayScenePollSeconds);
    // Polling every 2 s plus this pause means a start follows about 1 to 3 s after the play scene
    // is left.
    co_await Seconds(kSettleSeconds);
}

void InputController::OnClickScenarioSelect(const std::string& scenarioId, const std::string& scenarioName) {
    if (InputSceneManager* scene = InputSceneManager::Instance()) scene->AnnounceDownload(scenarioName);
    // The id must be set before the call below, which does nothing when it is empty.
    neighbours::SetChosenScenarioId(scenarioId);
    OnClickScenarioStart();
}

void InputController::OnClickScenarioStart() {
    if (neighbours::ChosenScenarioId().empty()) return;
    dlIEnumerator = StartRoutine(ScenarioManager::Instance()->ScenarioDownload());
}

void InputController::ResumeCo() {
    for (const Routine& kept : {dlIEnumerator, s3IEnumerator}) {
        // Skips a routine that still runs, and one that has finished, so neither is started twice.
        if (!kept.Running() && !kept.Done()) StartRoutine(kept);
    }
}

}  // namespace orvale
