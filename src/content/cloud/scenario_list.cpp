#include "content/cloud/scenario_list.h"

#include <set>

#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

JsonScenarioList ReadListOf(const S3Connection& user) {
    for (const std::string& name : {user.userName, user.userID, ToLower(user.userName)}) {
        const Result<std::filesystem::path> file = SafePath(PathCaller::GetScenarioListPath(), name + ".json");
        if (file && FileExists(*file)) return ResourceManager::JsonGet<JsonScenarioList>(*file).ValueOr({});
    }
    return {};
}

}  // namespace

Result<std::vector<std::string>> WriteScenarioList(const std::filesystem::path& file, std::string_view received) {
    Result<JsonScenarioList> list = ReadRecord<JsonScenarioList>(received);
    if (!list) return list.Failure();

    Log::Debug("シナリオリスト：重複チェック");
    JsonScenarioList kept;
    std::vector<std::string> duplicates;
    std::set<std::pair<std::string, std::string>> seen;
    for (JsonScenario& scenario : list->scenarios) {
        if (seen.emplace(ScenarioCategory::CategoryPath(scenario), scenario.id).second) {
            Log::Debug("シナリオリスト：{}", scenario.id);
            kept.scenarios.push_back(std::move(scenario));
        } else {
            Log::Debug("シナリオリスト：重複！ {}", scenario.id);
            duplicates.push_back(scenario.id);
        }
    }
    if (const Result<> written = WriteFile(file, WriteRecord(kept)); !written) return written.Failure();
    return duplicates;
}

const JsonScenarioList& ReadScenarioList() {
    return ResourceManager::Get().scenarioList = ReadListOf(*S3Connection::Instance());
}

}  // namespace orvale
