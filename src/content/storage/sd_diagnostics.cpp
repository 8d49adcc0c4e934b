/*
 * Copies trial files from the card into the scenario download folder in background jobs and logs
 * how it went. Test lists the candidates in one job and then awaits CopyTest for them one after
 * another, so a failed copy does not stop the rest. Without a card Test ends silently, while
 * CopyPasteResource still writes its report.
 */
#include "content/storage/sd_diagnostics.h"

#include "content/logs/text_log_manager.h"
#include "content/records/scenario_layout.h"
#include "content/storage/path_caller.h"
#include "content/storage/sd_resource_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"
#include "runtime/scene/world.h"

namespace orvale::SDResourceManager {
namespace {

namespace fs = std::filesystem;

// Below the card.
std::vector<fs::path> TrialFiles(const fs::path& card) {
    // This name is listed without a look at the card, so one copy is tried even when the kind
    // folders are empty.
    std::vector<fs::path> files = {"File.xxx"};
    for (const std::string_view kind : ScenarioLayout::kKindFolders) {
        // The path is cut down to kind and file name so that Test can append it to the card and to
        // the download folder alike.
        for (const fs::path& file : ListFiles(card / kind).ValueOr({})) files.push_back(kind / file.filename());
    }
    return files;
}

}  // namespace

Routine CopyPasteResource() {
    constexpr std::string_view kName = "na_correct_01.mp3";
    const std::optional<fs::path> card = GetSDPath();
    // Without a card this is the bare file name, which then serves only the report.
    const fs::path copyPath = card.value_or("") / kName;
    const fs::path pastePath = PathCaller::GetScenarioDownloadPath() / kName;
    Result<> copied = Fail("no card is mounted");
    if (card) copied = co_await Service<BackgroundJobs>().Run([=] { return CopyFile(copyPath, pastePath); });
    TextLogManager::WriteTextLog(fmt::format("copyPath : {}\npastePath : {}\nerr : {}", copyPath.string(),
                                             pastePath.string(), copied ? "" : copied.Failure().message));
}

Routine Test() {
    const std::optional<fs::path> card = GetSDPath();
    if (!card) co_return;
    const std::vector<fs::path> files = co_await Service<BackgroundJobs>().Run([at = *card] { return TrialFiles(at); });
    for (const fs::path& file : files) co_await CopyTest(*card / file, PathCaller::GetScenarioDownloadPath() / file);
}

bool CheckSD() {
    return FolderExists("sd path");
}

Routine CopyTest(fs::path copyPath, fs::path pastePath) {
    co_await NextFrame();
    const Result<> copied = co_await Service<BackgroundJobs>().Run([=] { return CopyFile(copyPath, pastePath); });
    if (!copied) co_return Log::Debug("copy not found : {}", copied.Failure().message);
    Log::Debug("copy : {}", copyPath.string());
}

}  // namespace orvale::SDResourceManager
