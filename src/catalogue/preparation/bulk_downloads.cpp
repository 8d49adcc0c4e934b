/*
 * Downloads or deletes scenarios in bulk, one after another, for ScenarioManager.
 * PackScenarioDownload takes a given list, while PreDonwloadStart takes the whole catalogue and
 * gives the play mode back at the end. The latter and PreDownloadDelete finish by releasing the
 * open dialog.
 */
#include "catalogue/downloads/content_removal.h"
#include "catalogue/downloads/scenario_transfer.h"
#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "content/neighbours.h"
#include "content/storage/path_caller.h"
#include "content/storage/sd_resource_manager.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/neighbours.h"
#include "engine/settings/settings.h"

namespace orvale {
namespace {

void ReleaseWaitingDialog() {
    if (const Ref<Dialog> dialog = ClientDialogManager::Instance()->openDialog) dialog->waitClose = false;
}

Routine CopyResourceFromSD(JsonScenario scenario) {
    const Settings& settings = Settings::Get();
    // On other devices, and in free mode, this ends at once without copying anything.
    if (settings.isQD && !settings.FreeMode) co_await SDResourceManager::GetSDResource(std::move(scenario));
}

}  // namespace

Routine ScenarioManager::PackScenarioDownload(Scenarios scenarios, Guide guideShow) {
    for (const JsonScenario& scenario : scenarios) {
        ResourceManager::Initialize();
        ResourceManager::Get().Select(scenario);
        // Must follow Select, since it also marks the selected scenario's movie as downloaded.
        SelectPlayMode(Constants::QualityMode::Download);
        // The lesson is loaded from the catalogue's records.
        if (JsonScenario* entry = Catalogue::FindByKey(StatusKey(scenario))) entry->isDownloadMovie = true;
        if (MakeScenarioFolders(scenario)) co_await CopyResourceFromSD(scenario);
        if (guideShow == Guide::Shown) neighbours::ShowGuideText("ダウンロード中...");
        // Also without a folder: the download is what tells the trainee of the failure.
        co_await StartScenarioTransfer();
    }
    neighbours::SetCourseStatus("dl_lesson_after");
}

Routine ScenarioManager::PreDonwloadStart() {
    ReportTraining(ClientStatus::ContentsDownloading);
    ResourceManager::Initialize();
    co_await Catalogue::RefreshWhenEmpty();
    const bool wasAutomatic = EnterDownloadMode();

    // The loop keeps its own list, which stays the same if the catalogue is refreshed during one
    // of its waits.
    for (const Scenarios scenarios = Catalogue::Entries(); const JsonScenario& scenario : scenarios) {
        if (SelectForPreDownload(scenario)) {
            co_await StartScenarioTransfer();
            // A failed transfer ends the whole run, skipping this scenario's markers too, whereas
            // a scenario without folders just loses its transfer. The dialog and the play mode are
            // still seen to after the break.
            if (!ResourceManager::Get().successDL) break;
        }
        co_await MarkerCheck(scenario);
    }

    ReleaseWaitingDialog();
    FinishDownloads(wasAutomatic);
}

Routine ScenarioManager::PreDownloadDelete() {
    co_await Catalogue::RefreshWhenEmpty();
    co_await DeleteAfterWait(PathCaller::GetScenarioDownloadPath());
    co_await DeleteUserMarkers();
    // Comes last, so `waitClose` is not cleared until both deletes are over.
    ReleaseWaitingDialog();
}

}  // namespace orvale
