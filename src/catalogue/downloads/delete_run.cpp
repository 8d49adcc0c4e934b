/*
 * Runs a deletion from the request to the result dialog. PreDownloadDelete takes the scenarios one
 * at a time through DeleteScenario, which removes the folder in a background job and then brings
 * the shared counters up to date. Afterwards it clears the downloads folder and the user's markers
 * where that is due, checks the device again and reports the new state. ShowDeleteResult reads the
 * counters and `targetScenarios`, so it has to come last.
 */
#include "catalogue/dialogs/content_list_dialog.h"
#include "catalogue/downloads/content_removal.h"
#include "catalogue/downloads/pre_download_manager.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

RoutineOf<Removal> Remove(JsonScenario scenario) {
    const Result<fs::path> folder = ScenarioFolder(scenario);
    // Without a folder path nothing is counted, yet the scenario must still show up as a failure.
    if (!folder) co_return Removal{.complete = false};
    co_return co_await Service<BackgroundJobs>().Run([at = *folder] { return RemoveScenarioFolder(at); });
}

bool HoldsNoFolder(const fs::path& folder) {
    const Result<std::vector<fs::path>> folders = ListFolders(folder);
    // A folder that cannot be listed is not taken for empty, so the downloads folder is then kept.
    return folders && folders->empty();
}

}  // namespace

void PreDownloadManager::PreDLDelete(std::string_view scenarioPath) {
    // The path only chooses the scope; in both cases `targetScenarios` says what is deleted.
    StartRoutine(PreDownloadDelete(targetScenarios, scenarioPath.empty() ? DeleteScope::All : DeleteScope::Chosen));
}

// A cancel empties `targetScenarios` but does not stop the run, which therefore has a list of its own.
Routine PreDownloadManager::PreDownloadDelete(Scenarios targets, DeleteScope scope) {
    Log::Debug("{} : 実行", scope == DeleteScope::All ? "PreDownloadDelete" : "PreDownloadDeleteWebGL");
    co_await Catalogue::RefreshWhenEmpty();
    currentDelete = failureCount = 0;
    deleteFailures.clear();
    for (const JsonScenario& scenario : targets) {
        co_await DeleteScenario(scenario, scope);
        ShowBar(ProgressDialog::TOP, currentDelete, static_cast<int>(targets.size()));
        if (scope == DeleteScope::Chosen) SendProgress(ClientStatusType::Delete);
    }

    bool succeeded = failureCount == 0;
    const fs::path downloads = PathCaller::GetScenarioDownloadPath();
    // After a choice of scenarios, the downloads folder goes only when no folder is left in it.
    if (scope == DeleteScope::All || HoldsNoFolder(downloads)) succeeded &= co_await DeleteAfterWait(downloads);
    succeeded &= co_await DeleteUserMarkers();

    if (dialog) dialog->SetTitle("端末内リソースチェック中...");
    co_await CheckPreDonwloadStatus(Catalogue::Entries());
    SendHaveContentStatus();
    CloseDialogs();
    // The result dialog takes its total from this list, which a cancel may have emptied.
    targetScenarios = std::move(targets);
    ShowDeleteResult(succeeded);
}

Routine PreDownloadManager::DeleteScenario(JsonScenario scenario, DeleteScope scope) {
    if (scope == DeleteScope::Chosen) Log::Debug("シナリオがnullではない");
    if (dialog) dialog->SetText(ProgressDialog::CONTENT, scenario.name);
    const Removal removal = co_await Remove(scenario);

    scenarioResourceBaseCount = removal.top.found + removal.nested.found;
    // The files are already gone here. The bar starts at the top files and the loop steps through
    // the nested ones: with 3 top files deleted and 4 of 5 nested ones, it goes from 3 to 7 of 8.
    scenarioResourceCurrentCount = removal.top.deleted;
    if (scope == DeleteScope::Chosen) totalResourcesCount += removal.nested.found;
    for (int file = 0; file < removal.nested.deleted; ++file) IncrementScenarioCurrentCount(ClientStatusType::Delete);

    if (!removal.complete) {
        Log::Debug("失敗シナリオ追加：{}", scenario.id);
        deleteFailures.insert(StatusKey(scenario));
        ++failureCount;
    }
    // Counts failures too, which is why ShowDeleteResult subtracts them: 5 tried with 2 failed
    // shows 3 complete.
    ++currentDelete;
}

void PreDownloadManager::ShowDeleteResult(bool succeeded) const {
    ClientDialogManager& dialogs = *ClientDialogManager::Instance();
    const std::size_t total = targetScenarios.size();
    if (succeeded) {
        dialogs.CallContentListDialog(ContentListDialog::kDeleted)
            .SetCommonText(fmt::format("削除が完了しました。\n選択したコンテンツは全て正常に\n削除されています。\n\n"
                                       "[ 完了：{} / 総数：{} ]",
                                       currentDelete, total));
    } else {
        dialogs.CallContentListDialog(ContentListDialog::kDeleteFailed)
            .SetTopText(
                fmt::format("[失敗：{} / 完了:{} / 総数:{} ]", failureCount, currentDelete - failureCount, total));
    }
}

}  // namespace orvale
