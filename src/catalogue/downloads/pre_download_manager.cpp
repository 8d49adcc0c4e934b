/*
 * Fills the status table and keeps the counters behind the progress dialog and the trainer's
 * reports. CheckPreDonwloadStatus lets one sweep run at a time, and CheckEach rebuilds the table
 * from its outcomes. During a run the scenario events change the counters first, then redraw the
 * lower bar and send a report, so both show the new numbers. The dialog may be absent; the
 * counting goes on without it.
 */
#include "catalogue/downloads/pre_download_manager.h"

#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/downloads/status_sweep.h"
#include "catalogue/neighbours.h"
#include "catalogue/services.h"
#include "content/cloud/fetch_failure.h"
#include "content/cloud/s3_connection.h"
#include "content/storage/scenario_folder.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "platform/device/background_jobs.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/scene/waits.h"

// The status table, and the counting that both kinds of run share.
namespace orvale {
namespace {

void TellOfFailure(const JsonScenario& scenario, const Error& error) {
    // On the LAN a missing list is only logged; otherwise the user sees an error for it.
    if (!neighbours::UsesLanTransport()) return ErrorDownload(ObjectFetch::ResourceListOf(scenario), error);
    Log::Info("No resource list for \"{}\" on the LAN: {}", scenario.id, error.message);
}

}  // namespace

Routine PreDownloadManager::CheckPreDonwloadStatus(Scenarios scenarios) {
    // A second caller waits for the running check and then starts its own, because CheckEach
    // clears the table and the totals that the first is still filling.
    co_await Until([this] { return !check.Running(); });
    check = CheckEach(std::move(scenarios));
    co_await check;
}

Routine PreDownloadManager::CheckEach(Scenarios scenarios) {
    totalResourcesCount = 0;
    preStatus.Clear();
    progress = {.total = scenarios.size(), .begunAt = Time().now};
    co_await Catalogue::Refresh();
    StatusSweep sweep(std::move(scenarios), CatalogueSettings::Get().statusFetches, *this);
    while (!sweep.Ended() && !sweep.Abandoned()) {
        const std::vector<StatusSweep::Outcome> due = sweep.Advance();
        progress.done = sweep.Taken();
        for (const StatusSweep::Outcome& outcome : due) {
            if (outcome.failure) TellOfFailure(outcome.scenario, *outcome.failure);
            totalResourcesCount += outcome.verdict.fileCount;
            const std::string key = StatusKey(outcome.scenario);
            // The first verdict for a key stays when a scenario occurs twice, though the files of
            // both are added to the total.
            if (!preStatus.Contains(key)) preStatus.Set(key, outcome.verdict.status);
        }
        // The transport starts the fetches as places free; each frame takes what has ended, and tops the lane up.
        if (!sweep.Ended()) co_await EndOfFrame();
    }
}

void PreDownloadManager::SendHaveContentStatus() const {
    std::vector<std::string> items;
    // Two entries make "key1*compDL:key2*notDL", which follows the type's name and a comma. An
    // empty table leaves nothing after the comma.
    for (const auto& [key, status] : preStatus) items.push_back(fmt::format("{}*{}", key, NameOf(status)));
    neighbours::ReportStatus(fmt::format("{},{}", NameOf(ClientStatusType::HaveContent), Join(items, ":")));
}

void PreDownloadManager::OnScenarioBegun() {
    if (Settings::Get().TrainingMode == Constants::ClientTrainingMode::Group) SendProgress(ClientStatusType::Download);
    ShowFileBar();
}

void PreDownloadManager::OnScenarioListed(int entryCount) {
    // The fixed files count as arrived from the start: 10 entries give a bar of 3 out of 13.
    scenarioResourceBaseCount = entryCount + kFixedFileCount;
    scenarioResourceCurrentCount = kFixedFileCount;
    currentResourcesCount += kFixedFileCount;
    successResourcesCount += kFixedFileCount;
    ShowFileBar();
    SendProgress(ClientStatusType::Download);
}

void PreDownloadManager::IncrementScenarioCurrentCount(ClientStatusType run) {
    ++scenarioResourceCurrentCount;
    ++currentResourcesCount;
    ++successResourcesCount;
    ShowFileBar();
    SendProgress(run);
    Log::Debug("確認：{} / {} / {} / {} / {} / {}", successResourcesCount, failureResourcesCount, currentResourcesCount,
               totalResourcesCount, scenarioResourceCurrentCount, scenarioResourceBaseCount);
}

void PreDownloadManager::DecrementScenarioBaseCount() {
    // Takes a file out of the scenario's bar, say from 13 to 12, so that the bar can still fill
    // up. The run's totals stay as they are.
    --scenarioResourceBaseCount;
    ShowFileBar();
}

void PreDownloadManager::SendProgress(ClientStatusType run) const {
    const bool deleting = run == ClientStatusType::Delete;
    const int failed = deleting ? failureCount : static_cast<int>(retryScenarios.size());
    // Sizes are turned into int before the subtraction, which would wrap around if unsigned. 5
    // results with 2 to retry give 3 done, and 1 with 2 gives 0. For a deletion the number
    // includes the failed ones.
    const int done = deleting ? currentDelete : std::max(static_cast<int>(preDlResults.size()) - failed, 0);
    // The order is fixed: files handled, files in total, files failed, scenarios done, scenarios
    // in total, scenarios failed, as in "40:100:2:3:10:2" after the run's name and a comma.
    neighbours::ReportStatus(fmt::format("{},{}:{}:{}:{}:{}:{}", NameOf(run), currentResourcesCount,
                                         totalResourcesCount, failureResourcesCount, done, targetScenarios.size(),
                                         failed));
}

void PreDownloadManager::ShowBar(std::string_view bar, int current, int base) const {
    if (dialog) dialog->SetValueBar(bar, current, base);
}

// The progress dialog has no buttons, so it is closed even when another has been opened over it.
void PreDownloadManager::CloseDialogs() const {
    if (const Ref<Dialog> open = ClientDialogManager::Instance()->openDialog) open->CloseDialog();
    if (dialog) dialog->CloseDialog();
}

}  // namespace orvale
