/*
 * Keeps a user's catalogue in a file named after them. WriteScenarioList checks the received text,
 * drops repeated scenarios and writes the rest; ReadScenarioList later finds that file through the
 * signed-in user's names and makes it the current list.
 */
#include "content/cloud/scenario_list.h"

#include <set>

#include "content/cloud/s3_connection.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

// The first file that exists decides, even if it cannot be read: the result is then an empty list,
// not the next name's file. For the name "Abc" and the id "u1" the order is Abc.json, u1.json,
// abc.json. A name that SafePath refuses is passed over.
JsonScenarioList ReadListOf(const S3Connection& user) {
    for (const std::string& name : {user.userName, user.userID, ToLower(user.userName)}) {
        const Result<std::filesystem::path> file = SafePath(PathCaller::GetScenarioListPath(), name + ".json");
        if (file && FileExists(*file)) {
            return ResourceManager::JsonGet<JsonScenarioList>(*file, RecordLimits::Get().ScenarioLists()).ValueOr({});
        }
    }
    return {};
}

}  // namespace

Result<std::vector<std::string>> WriteScenarioList(const std::filesystem::path& file, std::string_view received,
                                                   const JsonBounds& bounds) {
    // Parsing comes before any write, so a refused list leaves the stored file alone.
    Result<JsonScenarioList> list = ReadRecord<JsonScenarioList>(received, bounds);
    if (!list) return list.Failure();

    Log::Debug("シナリオリスト：重複チェック");
    // The kept scenarios move forward in place, so that the list is not held twice.
    std::vector<JsonScenario>& scenarios = list->scenarios;
    std::vector<std::string> duplicates;
    std::set<std::pair<std::string, std::string>> seen;
    std::size_t kept = 0;
    // `kept` is the next free place. For A, B, A, C in one category, the second A is reported, C
    // moves from index 3 to 2, and the resize leaves A, B, C.
    for (JsonScenario& scenario : scenarios) {
        if (seen.emplace(ScenarioCategory::CategoryPath(scenario), scenario.id).second) {
            Log::Debug("シナリオリスト：{}", scenario.id);
            // Until the first duplicate, a scenario already stands in its place, and moving it
            // onto itself could empty it.
            if (&scenario != &scenarios[kept]) scenarios[kept] = std::move(scenario);
            ++kept;
        } else {
            Log::Debug("シナリオリスト：重複！ {}", scenario.id);
            duplicates.push_back(scenario.id);
        }
    }
    scenarios.resize(kept);
    if (const Result<> written = WriteFile(file, WriteRecord(*list)); !written) return written.Failure();
    return duplicates;
}

const JsonScenarioList& ReadScenarioList() {
    return ResourceManager::Get().scenarioList = ReadListOf(*S3Connection::Instance());
}

}  // namespace orvale
