/*
 * Composes folder paths from one cached base, which is read from the storage manager's active
 * storage and kept in the `Tree` state until UpdatePath runs again. Getters append a folder name
 * to their parent's path at the time of the call, so a new base shows in the next path asked for.
 * A path that a caller has kept still points into the earlier tree.
 */
#include "content/storage/path_caller.h"

#include "content/storage/storage_manager.h"
#include "engine/settings/settings.h"

namespace orvale::PathCaller {
namespace {

namespace fs = std::filesystem;

struct Tree {
    fs::path base;
};

// An environment other than PROD ends up in the "dev" folder.
const char* EnvironmentFolder() {
    return Settings::Get().Env == Constants::ENV::PROD ? "prod" : "dev";
}

}  // namespace

// The storage manager must exist before this runs, and so before the first path is asked for.
void UpdatePath() {
    const StorageManager* storages = StorageManager::Instance();
    ORVALE_ASSERT(storages != nullptr);
    State<Tree>().base = storages->GetActiveStorage().path;
}

fs::path BasePath() {
    if (State<Tree>().base.empty()) UpdatePath();
    return State<Tree>().base;
}

fs::path ScenarioListPath() {
    return BasePath() / "ScenarioList";
}

fs::path GetScenarioListPath() {
    return ScenarioListPath() / EnvironmentFolder();
}

fs::path DownloadPath() {
    return BasePath() / "[Download]";
}

fs::path ScenarioDownloadPath() {
    return DownloadPath() / "[Scenarios]";
}

fs::path GetScenarioDownloadPath() {
    return ScenarioDownloadPath() / EnvironmentFolder();
}

fs::path ContentsMarkerPath() {
    return DownloadPath() / "[ContentsMarker]";
}

fs::path UploadPath() {
    return BasePath() / "[Upload]";
}

fs::path ScenarioUploadPath() {
    return UploadPath() / "[Scenarios]";
}

fs::path EditPath() {
    return BasePath() / "[Edit]";
}

fs::path ScenarioEditPath() {
    return EditPath() / "[Scenarios]";
}

fs::path ThemeEditPath() {
    return EditPath() / "[Theme]";
}

fs::path AccountDataPath() {
    return BasePath() / "[AccountData]";
}

fs::path GetAccountDataPath() {
    return AccountDataPath() / EnvironmentFolder();
}

fs::path TextLogPath() {
    return BasePath() / "[TextLog]";
}

fs::path GetTextLog() {
    return TextLogPath() / EnvironmentFolder();
}

}  // namespace orvale::PathCaller
