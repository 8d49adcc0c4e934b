#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/records/scenario.h"
#include "runtime/core/result.h"

namespace orvale {

namespace ScenarioCategory {

// The category path; also makes its folders in the download folder, unless an id is unfit to name one.
std::string GetFullCategoryID(const JsonScenario& scenario);

}  // namespace ScenarioCategory

// The scenario's folder below `root`: its category path and its id. Fails when one of the ids is unfit to name a
// folder. Nothing is created.
Result<std::filesystem::path> ScenarioFolder(const JsonScenario& scenario, const std::filesystem::path& root);
// Below the download folder.
Result<std::filesystem::path> ScenarioFolder(const JsonScenario& scenario);

// A scenario's folder is also a category's when a category path spells the same as its own. These tell the two apart.
// The folders directly in it that are other scenarios' or lead to them.
std::vector<std::filesystem::path> FoldersOfOthers(const std::filesystem::path& scenarioFolder);
// It exists, and not merely as a category.
bool IsScenarioFolder(const std::filesystem::path& folder);

}  // namespace orvale
