#pragma once

#include <filesystem>

#include "content/records/scenario.h"
#include "runtime/core/result.h"

// Where the signed-in user's marker times lie. Both fail when the user's id or an id of the scenario is empty or unfit
// to name a folder. Nothing is created.
namespace orvale {

Result<std::filesystem::path> UserMarkerFolder();
Result<std::filesystem::path> MarkerFile(const JsonScenario& scenario);

}  // namespace orvale
