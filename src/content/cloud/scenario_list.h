#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/records/scenario.h"
#include "runtime/core/json_record.h"
#include "runtime/core/result.h"

// The file that holds a user's catalogue.
namespace orvale {

// Of scenarios with the same id and category path only the first is written. Returns the ids of the others. A list that
// passes `bounds` is refused whole, as a malformed one is.
Result<std::vector<std::string>> WriteScenarioList(const std::filesystem::path& file, std::string_view received,
                                                   const JsonBounds& bounds);

// Reads the signed-in user's file into ResourceManager's `scenarioList`, and returns that. The file is looked for under
// the user's name, then their id, then the lower-cased name. A missing or unreadable list is an empty one.
const JsonScenarioList& ReadScenarioList();

}  // namespace orvale
