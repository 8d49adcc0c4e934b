#pragma once

#include <filesystem>
#include <optional>

#include "content/records/scenario.h"
#include "runtime/scene/routine.h"

// Fills the device from a card that is laid out like the download tree, so that the cloud has less to send.
namespace orvale::SDResourceManager {

// The first mounted card.
std::optional<std::filesystem::path> GetSDPath();
// Where the scenarios of the environment lie below it.
std::filesystem::path GetEnvPath();

// Copies the files that the device lacks or holds in an older version. It never deletes, and whatever is missing or
// fails is only logged: the download that follows fetches it.
Routine GetSDResource(JsonScenario scenario);

}  // namespace orvale::SDResourceManager
