#include "tools/cloud/store.h"

#include "content/records/scenario_layout.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"

namespace orvale::cloud {

namespace fs = std::filesystem;

Result<fs::path> Store::Object(std::string_view key) const {
    return SafePath(Bucket(), key, PathForm::Relative);
}

Result<fs::path> Store::ScenarioFolder(const JsonScenario& scenario) const {
    const auto category = Object(std::string(ScenarioLayout::kScenarioRoot) + ScenarioCategory::CategoryPath(scenario));
    return category ? SafePath(*category, scenario.id) : category;
}

Result<fs::path> Store::ScenarioList(std::string_view user) const {
    return Object(ScenarioListKey(user));
}

Result<fs::path> Store::Markers(std::string_view user, std::string_view content) const {
    const auto usersFolder = SafePath(folder / "markers", user);
    return usersFolder ? SafePath(*usersFolder, fmt::format("{}.csv", content), PathForm::Relative) : usersFolder;
}

std::optional<fs::path> Store::FindScenarioFolder(std::string_view id) const {
    for (const fs::path& candidate :
         ListFolders(Bucket() / ScenarioLayout::kScenarioRoot, ListDepth::Recursive).ValueOr({})) {
        if (candidate.filename() == id && FileExists(candidate / ScenarioLayout::kResourceList)) return candidate;
    }
    return std::nullopt;
}

std::optional<JsonScenario> Store::FindScenario(std::string_view id) const {
    const std::optional<fs::path> found = FindScenarioFolder(id);
    if (!found) return std::nullopt;
    const auto scenario = ReadRecord<JsonScenario>(ReadTextFile(*found / fmt::format("{}.json", id)).ValueOr(""));
    return scenario ? std::optional(*scenario) : std::nullopt;
}

std::string ScenarioListKey(std::string_view user) {
    return fmt::format("{}{}.json", ScenarioLayout::kScenarioListRoot, user);
}

}  // namespace orvale::cloud
