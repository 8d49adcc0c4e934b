/*
 * Prepares the chosen scenario and opens the play scene. ScenarioDownload leads through the steps
 * in order: refresh the catalogue, take the choice, settle the play mode, provide the folder,
 * transfer, fetch markers, load the content and wait for the group's start. The step being waited
 * for is kept in `step`, so that a new preparation can stop it. Where a step here fails, GiveUp
 * tells the trainee and the preparation returns early.
 */
#include "catalogue/preparation/scenario_manager.h"

#include "catalogue/downloads/scenario_transfer.h"
#include "catalogue/neighbours.h"
#include "content/cloud/fetch_failure.h"
#include "content/logs/send_log.h"
#include "content/neighbours.h"
#include "engine/common.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_manager.h"
#include "media/neighbours.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

using Constants::QualityMode;

constexpr int kStageCount = 6;
constexpr double kStartPollSeconds = 1;
constexpr float kFadeInSeconds = 1;

bool InDownloadMode() {
    return Settings::Get().PlayMode == QualityMode::Download;
}

void PlayMoviesFromFilesInDownloadMode() {
    std::optional<JsonScenario>& scenario = ResourceManager::Get().scenario;
    // Does nothing while no scenario is selected.
    if (scenario && InDownloadMode()) scenario->isDownloadMovie = true;
}

// Returns as soon as the dialog is up, so the caller has to end its own work; the input scene is
// loaded when the button is pressed.
void GiveUp(std::string_view title, std::string_view message) {
    neighbours::ReportStatus(StatusText(ClientStatusType::Failed, ClientStatus::ContentsDownloading));
    Dialog& dialog = ClientDialogManager::Instance()->CallDialog(title, message);
    dialog.SetCenterButton("<確認>", [&dialog] {
        dialog.CloseDialog();
        Scenes().Load(SceneNames::kInput);
    });
}

void GiveUp(std::string_view reason) {
    GiveUp(DialogConst::Title::ERROR, fmt::format("再生準備に失敗しました：\n{}", reason));
}

// Download mode plays only what has been downloaded before, so it makes no folder.
bool ProvideFolder(const JsonScenario& scenario) {
    if (InDownloadMode()) {
        if (HasFolder(scenario)) return true;
        GiveUp("", "事前ダウンロード再生に失敗しました：コンテンツがダウンロードされていません。");
        return false;
    }
    if (MakeScenarioFolders(scenario)) return true;
    GiveUp("コンテンツの保存先を作成できません。");
    return false;
}

Routine WaitForTheGroup() {
    neighbours::ShowGuideText("再生準備完了：待機中");
    neighbours::ReportDownloadStage(kStageCount, kStageCount);
    neighbours::ReportReadyToPlay(true);
    ReportTraining(ClientStatus::ContentsPlayWaiting);
    // Outside group training nobody gives a start order, so play begins straight after the
    // reports.
    if (Settings::Get().TrainingMode != Constants::ClientTrainingMode::Group) co_return;
    while (!neighbours::StartOrdered()) co_await Seconds(kStartPollSeconds);
}

void OpenPlayScene() {
    Common::Instance().UI->Initialize();
    Fade& curtain = GraphicManager::Instance().Fade();
    curtain.Clear();
    curtain.FadeIn(kFadeInSeconds);
    GraphicManager::ChangeEnabled(false);

    neighbours::ShowGuideText("再生準備完了：");
    neighbours::HideInputCanvas();
    neighbours::ReportScenarioPlaying(true);
    ReportTraining(ClientStatus::ContentsPlaying);
    // Used up here; otherwise the next scenario in a group would start without waiting for its own
    // order.
    neighbours::ClearStartOrder();
    InitializeScene::Load();
}

}  // namespace

void ScenarioManager::Choose(const JsonScenario& scenario) {
    neighbours::SetChosenScenarioId(scenario.id);
    // The key is kept beside the id to tell apart catalogue entries that share an id.
    chosenKey = StatusKey(scenario);
}

Routine ScenarioManager::ScenarioDownload() {
    // Ends the step that an earlier preparation may still be waiting for, before this one begins
    // its own.
    step.Stop();
    co_await RunStep(Catalogue::RefreshWhenEmpty());
    ResourceManager::Initialize();
    const std::optional<JsonScenario> scenario = TakeChosen();
    if (!scenario) co_return GiveUp("選択されたコンテンツが見つかりません。");

    ResourceManager::Get().Select(*scenario);
    SelectPlayMode(QualityMode::Auto);
    // Without a folder no transfer starts. The trainee has been told of either failure by now, so
    // the return is silent.
    if (!ProvideFolder(*scenario) || !co_await Download()) co_return;
    co_await RunStep(MarkerCheck(*scenario));
    if (!co_await RestorationFromJson()) co_return;

    co_await WaitForTheGroup();
    OpenPlayScene();
    // Over the LAN the preparation ends here, without the start log and without showing the video
    // control.
    if (neighbours::UsesLanTransport()) co_return;
    SendLog::Instance()->SendStart(SendLog::SELECT_SCENARIO(), {{"SELECT_SCENARIO_LOG", scenario->id}});
    if (selfVideoControlOnOff) selfVideoControlOnOff->SetActive(true);
}

void ScenarioManager::SelectPlayMode(QualityMode mode) {
    Settings& settings = Settings::Get();
    // High and Auto leave PlayMode as it is. With Quality at Normal and an automatic choice,
    // asking for Auto sets PlayMode to Normal; asking for Download sets Download whatever the
    // quality.
    const bool qualityDecides = settings.Quality != QualityMode::High && settings.Quality != QualityMode::Auto;
    if (mode != QualityMode::Auto) {
        settings.PlayMode = mode;
    } else if (qualityDecides && neighbours::PlayModeIsAutomatic()) {
        settings.PlayMode = settings.Quality;
    }
    PlayMoviesFromFilesInDownloadMode();
}

Routine ScenarioManager::Load(JsonResource resource, int continuousIndex) {
    co_await ResourceManager::Load(ResourceManager::Get().Selected(), std::move(resource), continuousIndex);
}

std::optional<JsonScenario> ScenarioManager::TakeChosen() {
    const std::string id = neighbours::ChosenScenarioId();
    // The exchange makes the key good for one use. If the chosen id has changed since Choose, say
    // from A to B, the key still finds A, the ids differ, and the first entry with id B is taken
    // instead.
    const JsonScenario* chosen = Catalogue::FindByKey(std::exchange(chosenKey, {}));
    if (!chosen || chosen->id != id) chosen = Catalogue::FindFirstById(id);
    return chosen ? std::optional(*chosen) : std::nullopt;
}

Routine ScenarioManager::RunStep(Routine routine) {
    // Stored before the wait, so that the step can be stopped while it runs.
    step = routine;
    co_await StartRoutine(routine);
}

RoutineOf<bool> ScenarioManager::Download() {
    neighbours::ShowGuideText("ダウンロード中...");
    neighbours::ReportReadyToPlay(false);
    ReportTraining(ClientStatus::ContentsDownloading);
    step = StartScenarioTransfer();
    // Marks the span of the transfer alone, which is the one step that CancelDownload may end.
    transferring = true;
    co_await step;
    transferring = false;
    // The download has replaced the current record with the one in the folder.
    PlayMoviesFromFilesInDownloadMode();
    co_return successDL;
}

// The preparation waits for the transfer, so it ends with it, and never resumes.
void ScenarioManager::CancelDownload() {
    if (!TransferUnderWay()) return;
    // Lowered here because the line after the wait in Download is not reached once the transfer is
    // stopped.
    transferring = false;
    StopScenarioTransfer();
    DownloadCancelled(ResourceManager::Get().Selected());
}

RoutineOf<bool> ScenarioManager::RestorationFromJson() {
    neighbours::ShowGuideText("再生準備中...");
    const ResourceManager& current = ResourceManager::Get();
    // Loading needs both the resource list and the scenario, and a transfer that succeeded is no
    // proof that they are there.
    if (!current.resource || !current.scenario) {
        Log::Debug("対象を選択していないので、復元する JSON が存在しません");
        GiveUp("コンテンツの情報を読み込めません。");
        co_return false;
    }
    // Load receives a copy of the resource list, so its argument holds even if the current one is
    // replaced meanwhile.
    co_await RunStep(Load(*current.resource));
    co_return successDL;
}

}  // namespace orvale
