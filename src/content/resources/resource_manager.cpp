/*
 * Keeps the selected scenario and offers static helpers that make folders, read local files and
 * tell the user of one that failed. Select and Deselect change `scenarioName` and `scenario`
 * together; the id is always derived from the name.
 */
#include "content/resources/resource_manager.h"

#include "content/storage/path_caller.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"
#include "runtime/core/version.h"

namespace orvale {

namespace fs = std::filesystem;

ResourceManager& ResourceManager::Get() {
    return State<ResourceManager>();
}

std::string ResourceManager::ScenarioId() const {
    // "/S1" gives "S1", and the bare "/" of no selection gives an empty id.
    return ReplaceAll(scenarioName, "/", "");
}

JsonScenario ResourceManager::Selected() const {
    JsonScenario selected = scenario.value_or(JsonScenario{});
    selected.id = ScenarioId();
    return selected;
}

void ResourceManager::Select(JsonScenario selected) {
    // The id has to be read before the next line moves the record away.
    scenarioName = "/" + selected.id;
    scenario = std::move(selected);
}

void ResourceManager::Deselect() {
    scenarioName = "/";
    scenario.reset();
    resource.reset();
}

std::string ResourceManager::Footer() const {
    return fmt::format("{}\nver.{}", notice, Version());
}

void ResourceManager::Initialize() {
    Get().scenarioName = "/";
    for (const fs::path& folder : {PathCaller::GetScenarioListPath(), PathCaller::GetScenarioDownloadPath(),
                                   PathCaller::ScenarioUploadPath(), PathCaller::ScenarioEditPath()}) {
        CreateFolder(folder);
    }
}

bool ResourceManager::CreateFolder(const fs::path& createPath) {
    // False means either that the folder was there already or that it could not be made; only the
    // latter is logged.
    if (FolderExists(createPath)) return false;
    const Result<> made = MakeFolders(createPath);
    if (!made) Log::Warning("{}", made.Failure().message);
    return static_cast<bool>(made);
}

Result<std::string> ResourceManager::JsonGet(const fs::path& path) {
    return ReadTextFile(path);
}

Result<std::string> ResourceManager::JsonGet(const fs::path& path, std::size_t sizeLimit) {
    // A caller can lower the general limit but not raise it.
    return ReadTextFile(path, std::min(sizeLimit, kLargestFileInMemory));
}

void ResourceManager::CallErrorDialog(const std::string& fileName) {
    // Cleared before the return below, so a course learns of the failure too.
    Get().successDL = false;
    // A course has a dialog of its own, which leads back to its login.
    if (Settings::Get().InsidePack()) return;
    const std::string message = fs::path(fileName).stem().string() + "ファイルの展開に失敗しました。";
    Dialog& dialog = ClientDialogManager::Instance()->Open<Dialog>();
    dialog.Initialize("", message, "<確認>", [&dialog] {
        dialog.CloseDialog();
        Scenes().Load(SceneNames::kInput);
    });
}

}  // namespace orvale
