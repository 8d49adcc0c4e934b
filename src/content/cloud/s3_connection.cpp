#include "content/cloud/s3_connection.h"

#include "content/cloud/fetch_failure.h"
#include "content/cloud/scenario_download.h"
#include "content/resources/resource_manager.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr int kRetries = 3;
// An attempt that lasted longer than this was getting somewhere, so the retries are counted afresh.
constexpr double kRetryWindowSeconds = 180;

}  // namespace

RoutineOf<bool> S3Connection::GetS3ScenarioList() {
    ResourceManager::Get().successDL = true;
    co_return (co_await S3AccessLambda_Download(ObjectFetch::ScenarioListOf(userName))).has_value();
}

RoutineOf<std::optional<JsonResource>> S3Connection::FetchResourceList(JsonScenario scenario) {
    return S3AccessLambda_Download(ObjectFetch::ResourceListOf(std::move(scenario)));
}

RoutineOf<std::optional<JsonResource>> S3Connection::S3AccessLambda_Download(ObjectFetch fetch) {
    co_return co_await StartRoutine(FetchWithRetries(std::move(fetch)));
}

RoutineOf<std::optional<JsonResource>> S3Connection::FetchWithRetries(ObjectFetch fetch) {
    for (int falseCount = 0;;) {
        const double begun = Time().now;
        Result<JsonResource> fetched = co_await AttemptFetch(fetch, idToken);
        if (fetched) co_return *std::move(fetched);

        const double elapsed = Time().now - begun;
        Log::Info("S3Connection-ERROR : {}({:.2f} time)", fetched.Failure().message, elapsed);
        falseCount = elapsed > kRetryWindowSeconds ? 0 : falseCount + 1;
        if (!fetch.preDl || falseCount > kRetries) {
            ErrorDownload(fetch, fetched.Failure());
            co_return std::nullopt;
        }
        Log::Debug("リトライ：{} / 失敗数：{}", fetch.Key(), falseCount);
    }
}

Routine S3Connection::S3ScenarioDownload(DownloadProgress* preDl) {
    const ResourceManager& current = ResourceManager::Get();
    JsonScenario scenario = current.scenario.value_or(JsonScenario{});
    scenario.id = current.ScenarioId();
    ScenarioDownload download(std::move(scenario), preDl);
    co_await download.Run();
}

}  // namespace orvale
