#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/records/scenario.h"
#include "runtime/scene/routine.h"

// The signed-in user's list of scenarios.
namespace orvale {

using Scenarios = std::vector<JsonScenario>;

// Names the scenario in the status table, in the trainer's commands and at the marker service. An id alone does not:
// it may recur in another category.
std::string StatusKey(const JsonScenario& scenario);

// Whether the device has a folder for it, complete or not.
bool HasFolder(const JsonScenario& scenario);

namespace Catalogue {

// As last read. Every status check replaces it, so copy what has to outlast a wait.
Scenarios& Entries();
// Null when there is none.
JsonScenario* FindByKey(std::string_view statusKey);
JsonScenario* FindFirstById(std::string_view id);
// Those that have a folder on the device.
Scenarios OnDevice();

// Fetches the user's list file and reads it. A trainee on the LAN, who has no token, reads the file that is stored.
Routine Refresh();
Routine RefreshWhenEmpty();

}  // namespace Catalogue
}  // namespace orvale
