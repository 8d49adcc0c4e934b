/*
 * Joins a scenario's category ids, outermost first, into a prefix that ends with a slash.
 */
#include "content/records/scenario.h"

#include "runtime/core/strings.h"

namespace orvale {

std::string ScenarioCategory::CategoryPath(const JsonScenario& scenario) {
    if (scenario.categories.empty()) return fmt::format("{}/", NONE_ID);
    std::string path;
    // Slashes within an id are removed, so each category adds one level: "a/b" and "c" give
    // "ab/c/".
    for (const JsonScenarioCategory& category : scenario.categories) path += ReplaceAll(category.id, "/", "") + '/';
    return path;
}

}  // namespace orvale
