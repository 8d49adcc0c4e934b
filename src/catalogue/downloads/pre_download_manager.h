#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/dialogs/progress_dialog.h"
#include "catalogue/downloads/content_status.h"
#include "content/cloud/download_progress.h"
#include "engine/settings/client_status.h"
#include "runtime/core/ordered_map.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Knows what the device holds of each scenario, and runs the downloads and deletes of many at once, with their progress
// on `dialog` and in reports to the trainer, and a result dialog at the end.
class PreDownloadManager : public Singleton<PreDownloadManager>, private DownloadProgress {
public:
    // Refreshes the catalogue, then fills `preStatus` for the given scenarios alone. The current scenario is left as it
    // is. A second check waits for the first.
    Routine CheckPreDonwloadStatus(Scenarios scenarios);
    // False before the first check, and while one runs.
    bool checkComplete() const { return check && !check.Running(); }
    // How far the check under way has come: scenarios settled of those given, and when it began, in the
    // application's time.
    struct CheckProgress {
        std::size_t done = 0;
        std::size_t total = 0;
        double begunAt = 0;
    };
    // None while no check runs.
    std::optional<CheckProgress> Progress() const { return check.Running() ? std::optional(progress) : std::nullopt; }
    void SendHaveContentStatus() const;

    // Downloads the scenarios, which become `targetScenarios`, with their movies. A download run that is under way is
    // stopped first.
    void PreDLStart(Scenarios scenarios);
    // Deletes `targetScenarios`. With the empty text, all else in the download folder goes as well.
    void PreDLDelete(std::string_view scenarioPath);
    // Closes the progress dialog and ends a download run by the end of the frame, without a result or a report. The
    // files fetched so far stay, and so does the Download play mode.
    void Cancel();

    void ClearManagerInnerData() { targetScenarios.clear(); }
    void StopCo() { StopRoutines(); }

    // By status key, in the order of the last check.
    OrderedMap<std::string, ContentStatus> preStatus;
    // Whoever starts a run opens it; a run goes on without it.
    Ref<ProgressDialog> dialog;
    Scenarios targetScenarios;

    // Files of the run. A delete run adds to what the last download run and status check left.
    int totalResourcesCount = 0;
    int currentResourcesCount = 0;
    int successResourcesCount = 0;
    int failureResourcesCount = 0;
    // Files of the scenario in hand.
    int scenarioResourceBaseCount = 0;
    int scenarioResourceCurrentCount = 0;

    // A download run's outcomes by status key, and the scenarios that failed.
    OrderedMap<std::string, bool> preDlResults;
    Scenarios retryScenarios;
    bool flgCancel = false;
    bool flgDlEnd = false;

    // A delete run's scenarios so far, and how many of them left something behind.
    int currentDelete = 0;
    int failureCount = 0;
    // The status keys of those, including any whose folder could not even be named.
    std::set<std::string> deleteFailures;

private:
    friend class PreDownloadCycle;
    enum class DeleteScope { All, Chosen };

    void OnCreate() override { GetNode().KeepAcrossScenes(); }

    Routine CheckEach(Scenarios scenarios);

    void StopDownloadRun();
    Routine CancelPreDownload();
    Routine PreDonwloadStart(Scenarios scenarios);
    Routine PreDownloadPart_Donwload(JsonScenario scenario);
    RoutineOf<bool> ScenarioDownload(JsonScenario scenario);
    Routine PreDownloadPart_Result();
    void ShowDownloadResult(int scenarioCount) const;

    Routine PreDownloadDelete(Scenarios targets, DeleteScope scope);
    Routine DeleteScenario(JsonScenario scenario, DeleteScope scope);
    void ShowDeleteResult(bool succeeded) const;

    void OnScenarioBegun() override;
    void OnScenarioListed(int entryCount) override;
    void OnFileFetched() override { IncrementScenarioCurrentCount(ClientStatusType::Download); }
    void OnFileSkipped() override { DecrementScenarioBaseCount(); }
    void OnScenarioFailed(const std::string&) override { scenarioFailed = true; }
    void OnScenarioEnded(int failedFileCount) override { failureResourcesCount += failedFileCount; }

    // `run` is Download or Delete.
    void IncrementScenarioCurrentCount(ClientStatusType run);
    void DecrementScenarioBaseCount();
    void SendProgress(ClientStatusType run) const;
    void ShowBar(std::string_view bar, int current, int base) const;
    void ShowFileBar() const {
        ShowBar(ProgressDialog::UNDER, scenarioResourceCurrentCount, scenarioResourceBaseCount);
    }
    void CloseDialogs() const;

    Routine check;
    CheckProgress progress;
    Routine watcher;
    Routine start;
    Routine transfer;
    // The run has switched the automatic choice of the play mode off, and owes it back.
    bool autoFlag = false;
    bool scenarioFailed = false;
};

}  // namespace orvale
