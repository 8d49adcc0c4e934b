#include "catalogue/downloads/content_removal.h"

#include "content/storage/marker_file.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"
#include "runtime/scene/world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

constexpr double kRemovalDelaySeconds = 1;

bool Succeeded(const Result<>& removed) {
    if (!removed) Log::Warning("PreDownloadManager : {}", removed.Failure().message);
    return static_cast<bool>(removed);
}

}  // namespace

Removal RemoveScenarioFolder(const fs::path& folder) {
    Removal removal;
    if (!FolderExists(folder)) return removal;
    for (const fs::path& file : ListFiles(folder, ListDepth::Recursive).ValueOr({})) {
        Removal::Count& count = file.parent_path() == folder ? removal.top : removal.nested;
        ++count.found;
        if (Succeeded(RemoveFile(file))) ++count.deleted;
    }
    removal.complete = Succeeded(RemoveTree(folder));
    return removal;
}

RoutineOf<bool> DeleteAfterWait(fs::path path) {
    Log::Debug("削除予定：{}", path.string());
    if (!FolderExists(path)) co_return true;
    co_await Seconds(kRemovalDelaySeconds);
    co_return Succeeded(co_await Service<BackgroundJobs>().Run([path] { return RemoveTree(path); }));
}

RoutineOf<bool> DeleteUserMarkers() {
    const Result<fs::path> folder = UserMarkerFolder();
    co_return !folder || co_await DeleteAfterWait(*folder);
}

}  // namespace orvale
