/*
 * Searches and refreshes the one scenario list that ResourceManager holds. The lookups hand out
 * pointers into that list, which a refresh may invalidate, whereas OnDevice returns copies.
 */
#include "catalogue/catalogue.h"

#include <algorithm>

#include "content/cloud/s3_connection.h"
#include "content/cloud/scenario_list.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "media/neighbours.h"

namespace orvale {
namespace {

// Returns the first match, comparing `wanted` with what `projection` yields: a function such as
// StatusKey or a member such as the id. The pointer leads into the vector, so don't keep it across
// a co_await.
JsonScenario* Find(std::string_view wanted, auto projection) {
    Scenarios& entries = Catalogue::Entries();
    const auto found = std::ranges::find(entries, wanted, projection);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

std::string StatusKey(const JsonScenario& scenario) {
    return ScenarioCategory::CategoryPath(scenario) + scenario.id;
}

bool HasFolder(const JsonScenario& scenario) {
    // A scenario for which no folder path can be formed counts as having no folder.
    const Result<std::filesystem::path> folder = ScenarioFolder(scenario);
    return folder && IsScenarioFolder(*folder);
}

Scenarios& Catalogue::Entries() {
    return ResourceManager::Get().scenarioList.scenarios;
}

JsonScenario* Catalogue::FindByKey(std::string_view statusKey) {
    return Find(statusKey, StatusKey);
}

JsonScenario* Catalogue::FindFirstById(std::string_view id) {
    return Find(id, &JsonScenario::id);
}

Scenarios Catalogue::OnDevice() {
    Scenarios held;
    std::ranges::copy_if(Entries(), std::back_inserter(held), HasFolder);
    return held;
}

// Not through GetS3ScenarioList, which would wipe out the failure of a download that is running meanwhile.
Routine Catalogue::Refresh() {
    if (!neighbours::UsesLanTransport()) {
        S3Connection& cloud = *S3Connection::Instance();
        co_await cloud.S3AccessLambda_Download(ObjectFetch::ScenarioListOf(cloud.userName));
    }
    // Must follow the wait, so that a newly fetched file is the one that gets read. On the LAN it
    // is the only step.
    ReadScenarioList();
}

Routine Catalogue::RefreshWhenEmpty() {
    if (Entries().empty()) co_await Refresh();
}

}  // namespace orvale
