/*
 * Turns a scenario's category path and id into a folder below a root, and tells from a folder's
 * contents whether a scenario lives there. Both ways of building a path go through CategoryFolder,
 * so a scenario without categories lies directly below the root. The tests look at names, the
 * resource list and subfolders on disk, not at scenario records.
 */
#include "content/storage/scenario_folder.h"

#include <algorithm>
#include <functional>

#include "content/records/scenario_layout.h"
#include "content/storage/path_caller.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// An empty path or one of slashes alone gives the root: "" and "//" both yield `root`, while "a/b"
// is left to SafePath.
Result<fs::path> CategoryFolder(const std::string& categoryPath, const fs::path& root) {
    const bool onlyEmptyIds = categoryPath.find_first_not_of('/') == std::string::npos;
    return onlyEmptyIds ? Result<fs::path>(root) : SafePath(root, categoryPath, PathForm::Relative);
}

// Every scenario has kind folders or a resource list, and every category in use has folders.
bool BelongsToOthers(const fs::path& folder) {
    if (std::ranges::count(ScenarioLayout::kKindFolders, folder.filename().string()) > 0) return false;
    // A folder that cannot be listed counts as having no subfolders.
    return FileExists(folder / ScenarioLayout::kResourceList) || !ListFolders(folder).ValueOr({}).empty();
}

}  // namespace

std::string ScenarioCategory::GetFullCategoryID(const JsonScenario& scenario) {
    std::string path = CategoryPath(scenario);
    const Result<fs::path> folder = CategoryFolder(path, PathCaller::GetScenarioDownloadPath());
    // An unfit id and a folder that cannot be made end in the same warning, and the path is
    // returned either way.
    if (const Result<> made = folder ? MakeFolders(*folder) : folder.Failure(); !made) {
        Log::Warning("No folder for the categories of {}: {}", scenario.id, made.Failure().message);
    }
    return path;
}

Result<fs::path> ScenarioFolder(const JsonScenario& scenario, const fs::path& root) {
    const Result<fs::path> category = CategoryFolder(ScenarioCategory::CategoryPath(scenario), root);
    return category ? SafePath(*category, scenario.id) : category;
}

Result<fs::path> ScenarioFolder(const JsonScenario& scenario) {
    return ScenarioFolder(scenario, PathCaller::GetScenarioDownloadPath());
}

std::vector<fs::path> FoldersOfOthers(const fs::path& scenarioFolder) {
    std::vector<fs::path> folders = ListFolders(scenarioFolder).ValueOr({});
    std::erase_if(folders, std::not_fn(BelongsToOthers));
    return folders;
}

bool IsScenarioFolder(const fs::path& folder) {
    if (FileExists(folder / ScenarioLayout::kResourceList) || FolderExists(folder / ScenarioLayout::kPlots))
        return true;
    // Without a list or plots, one subfolder of others makes it a mere category; an empty folder
    // still counts as a scenario's.
    return FolderExists(folder) && FoldersOfOthers(folder).empty();
}

}  // namespace orvale
