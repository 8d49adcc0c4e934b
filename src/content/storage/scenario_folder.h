#pragma once

#include <filesystem>
#include <string>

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

}  // namespace orvale
