/*
 * Runs a download of many scenarios as a set of routines that can be cancelled. PreDLStart
 * replaces a run under way and starts two routines: a watcher for cancellation, and a start that
 * checks the status, takes the Download play mode and gives the scenarios to PreDownloadCycle. The
 * part for one scenario records its outcome in `preDlResults` and `retryScenarios`, from which the
 * result part builds the final dialog. `flgCancel` and `flgDlEnd` are how the other methods talk
 * to the watcher.
 */
#include "catalogue/dialogs/content_list_dialog.h"
#include "catalogue/downloads/pre_download_cycle.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/downloads/scenario_transfer.h"
#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "content/cloud/s3_connection.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "runtime/scene/waits.h"

namespace orvale {

void PreDownloadManager::PreDLStart(Scenarios scenarios) {
    StopDownloadRun();
    // Cleared before the watcher starts: a flag left over from the last run would end the new
    // watcher, or make it stop the new run, at its first look.
    flgCancel = flgDlEnd = false;
    targetScenarios = scenarios;
    watcher = StartRoutine(CancelPreDownload());
    start = StartRoutine(PreDonwloadStart(std::move(scenarios)));
}

void PreDownloadManager::Cancel() {
    CloseDialogs();
    PreDownloadCycle::Instance()->Status = PreDownloadCycle::CycleStatus::None;
    ClearManagerInnerData();
    // Nothing is stopped here; the watcher sees the flag at the end of the frame and does the
    // stopping.
    flgCancel = true;
}

void PreDownloadManager::StopDownloadRun() {
    for (const Routine& routine : {watcher, start, transfer}) routine.Stop();
    PreDownloadCycle::Instance()->Initialize();
}

Routine PreDownloadManager::CancelPreDownload() {
    do {
        co_await EndOfFrame();
        // The end is tested before the cancel, so once the result part has begun a cancel no
        // longer stops the routines. It then merely keeps the result dialog away.
        if (flgDlEnd) co_return;
    } while (!flgCancel);

    // Dropping the debt is what leaves the play mode at Download after a cancel.
    autoFlag = false;
    neighbours::StopScenarioStart();
    // The cloud transfer runs on the S3Connection, so StopCo on this object would not reach it.
    S3Connection::Instance()->StopCo();
    StopDownloadRun();
    StopCo();
}

Routine PreDownloadManager::PreDonwloadStart(Scenarios scenarios) {
    currentResourcesCount = successResourcesCount = failureResourcesCount = 0;
    scenarioResourceCurrentCount = scenarioResourceBaseCount = 0;
    preDlResults.Clear();
    retryScenarios.clear();
    co_await CheckPreDonwloadStatus(scenarios);

    ShowBar(ProgressDialog::TOP, 0, static_cast<int>(scenarios.size()));
    ShowFileBar();
    ReportTraining(ClientStatus::ContentsDownloading);
    ResourceManager::Initialize();
    // What a run that this one has replaced owes is still owed.
    autoFlag |= EnterDownloadMode();
    PreDownloadCycle::Instance()->SetScenarios(std::move(scenarios));
}

Routine PreDownloadManager::PreDownloadPart_Donwload(JsonScenario scenario) {
    if (dialog) dialog->SetText(ProgressDialog::CONTENT, scenario.name);
    const bool downloaded = co_await ScenarioDownload(scenario);

    const std::string key = StatusKey(scenario);
    // A failure sticks to its key: false and then true stores true && false, which is false, and
    // the scenario joins `retryScenarios` again. A key not seen before counts as true, so its
    // first outcome decides.
    if (!preDlResults.Set(key, downloaded && preDlResults.Get(key, true))) retryScenarios.push_back(scenario);
    const PreDownloadCycle& cycle = *PreDownloadCycle::Instance();
    ShowBar(ProgressDialog::TOP, cycle.NowCount() + 1, cycle.AllCount());
}

RoutineOf<bool> PreDownloadManager::ScenarioDownload(JsonScenario scenario) {
    bool downloaded = false;
    if (SelectForPreDownload(scenario)) {
        // The transfer reports a failure through OnScenarioFailed, so the flag must be down before
        // it starts, or the previous scenario's failure would count for this one.
        scenarioFailed = false;
        transfer = StartScenarioTransfer(this);
        co_await transfer;
        downloaded = !scenarioFailed && ResourceManager::Get().successDL;
    }
    // Runs whatever became of the transfer, even when the folders could not be made.
    co_await ScenarioManager::MarkerCheck(scenario);
    ResourceManager::Get().Deselect();
    co_return downloaded;
}

Routine PreDownloadManager::PreDownloadPart_Result() {
    // Retires the watcher, so that it does not stop this routine halfway through the result.
    flgDlEnd = true;
    if (dialog) {
        dialog->SetTitle(retryScenarios.empty()
                             ? "ダウンロードに成功しました"
                             : "ダウンロードが終了しました\n<color=#FF0000>取得に失敗したコンテンツがあります</color>");
    }
    // The exchange settles the debt once; a later run starts without it.
    FinishDownloads(std::exchange(autoFlag, false));
    CloseDialogs();

    const PreDownloadCycle& cycle = *PreDownloadCycle::Instance();
    co_await CheckPreDonwloadStatus(cycle.Scenarios());
    SendProgress(ClientStatusType::Download);
    if (!flgCancel) ShowDownloadResult(cycle.AllCount());

    // The check above covered the run's scenarios alone, so a second one over the whole catalogue
    // refills `preStatus` before it is reported.
    co_await CheckPreDonwloadStatus(Catalogue::Entries());
    SendHaveContentStatus();
    neighbours::ReportStatus(StatusText(ClientStatusType::Content, ClientStatus::Waiting));
    ClearManagerInnerData();
}

void PreDownloadManager::ShowDownloadResult(int scenarioCount) const {
    ClientDialogManager& dialogs = *ClientDialogManager::Instance();
    const int failed = static_cast<int>(retryScenarios.size());
    // With 5 scenarios and 2 entries in `retryScenarios`, the dialog shows 2 failed, 3 done and 5
    // in total.
    const int done = scenarioCount - failed;
    if (failed > 0) {
        dialogs.CallContentListDialog(ContentListDialog::kDownloadFailed)
            .SetTopText(fmt::format("[ 失敗：{}　/　完了:{}　/　総数:{} ]", failed, done, scenarioCount));
    } else {
        dialogs.CallContentListDialog(ContentListDialog::kDownloaded)
            .SetCommonText(fmt::format("ダウンロードが完了しました。\n選択したコンテンツは全て正常に\n"
                                       "ダウンロードされています。\n[ 完了：{}　/　総数：{} ]",
                                       done, scenarioCount));
    }
}

}  // namespace orvale
