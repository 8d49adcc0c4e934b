/*
 * Deletes downloaded folders and reports how far that got. RemoveScenarioFolder works at once on
 * the calling thread and counts files as it goes, while the two routines wait and leave the
 * deletion to a background job.
 */
#include "catalogue/downloads/content_removal.h"

#include <algorithm>

#include "content/storage/marker_file.h"
#include "content/storage/scenario_folder.h"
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

void RemoveFiles(const fs::path& folder, ListDepth depth, Removal::Count& count) {
    for (const fs::path& file : ListFiles(folder, depth).ValueOr({})) {
        ++count.found;
        if (Succeeded(RemoveFile(file))) ++count.deleted;
    }
}

}  // namespace

Removal RemoveScenarioFolder(const fs::path& folder) {
    Removal removal;
    if (!FolderExists(folder)) return removal;
    RemoveFiles(folder, ListDepth::FolderOnly, removal.top);
    // This holds only while folders of other scenarios lie inside. Without any, the last step
    // removes the whole tree and its result replaces this one, so a file that failed at first can
    // still end as complete.
    removal.complete = removal.top.deleted == removal.top.found;

    const std::vector<fs::path> others = FoldersOfOthers(folder);
    for (const fs::path& inner : ListFolders(folder).ValueOr({})) {
        if (std::ranges::count(others, inner) > 0) continue;
        RemoveFiles(inner, ListDepth::Recursive, removal.nested);
        // `&=` does not short-circuit, so each folder is tried even after an earlier one has
        // failed.
        removal.complete &= Succeeded(RemoveTree(inner));
    }
    if (others.empty()) removal.complete = Succeeded(RemoveTree(folder));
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
    // Having no marker folder counts as success, and `*folder` is read only when there is one.
    co_return !folder || co_await DeleteAfterWait(*folder);
}

}  // namespace orvale
