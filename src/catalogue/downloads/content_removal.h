#pragma once

#include <filesystem>

#include "runtime/scene/routine.h"

namespace orvale {

struct Removal {
    // Directly in the scenario's folder, and in the folders below it.
    struct Count {
        int found = 0;
        int deleted = 0;
    };

    Count top;
    Count nested;
    // Nothing is left of the scenario.
    bool complete = true;
};

// Deletes as much as can be deleted; a folder that is missing already is complete. The scenarios of a category that has
// the same path stay. It belongs in a background job.
Removal RemoveScenarioFolder(const std::filesystem::path& folder);

// When the folder exists, waits a second and deletes it with all that it holds. Yields whether it is gone.
RoutineOf<bool> DeleteAfterWait(std::filesystem::path path);
// The same for the signed-in user's markers. Without a usable user id, nothing is touched.
RoutineOf<bool> DeleteUserMarkers();

}  // namespace orvale
