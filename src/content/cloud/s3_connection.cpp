/*
 * Runs fetches for the rest of the application and decides what follows a failure.
 * S3AccessLambda_Download starts FetchWithRetries, which repeats AttemptFetch for a pre-download
 * and otherwise gives up at the first failure; giving up means ErrorDownload and an empty
 * optional. AskForResourceList stays outside that path: it returns the gateway's raw reply or its
 * failure, and merely logs the latter.
 */
#include "content/cloud/s3_connection.h"

#include "content/cloud/fetch_failure.h"
#include "content/cloud/scenario_download.h"
#include "content/records/record_limits.h"
#include "content/records/scenario_layout.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// These come on top of the first attempt: an object that keeps failing quickly is tried four
// times.
constexpr int kRetries = 3;
// An attempt that lasted longer than this was getting somewhere, so the retries are counted afresh.
constexpr double kRetryWindowSeconds = 180;

// The key below the scenario's category, as the retry names it.
std::string ShortKey(const ObjectFetch& fetch) {
    const std::string prefix =
        fmt::format("{}{}", ScenarioLayout::kScenarioRoot, ScenarioCategory::CategoryPath(fetch.scenario));
    return ReplaceAll(fetch.Key(), prefix, "");
}

// Counts the failed attempt of a pre-download, and says whether another follows.
bool RetryGear(const ObjectFetch& fetch, double elapsed, int& falseCount) {
    // The long attempt itself is not counted. After one of 200 seconds the count is 0, so the next
    // three quick failures are retried and the fourth ends the fetch.
    falseCount = elapsed > kRetryWindowSeconds ? 0 : falseCount + 1;
    if (falseCount > kRetries) return false;
    Log::Debug("リトライ：{} / 失敗数：{}", ShortKey(fetch), falseCount);
    return true;
}

// The names are taken by value because the routine may still run when the caller's texts are gone.
Routine FetchByName(std::string name, std::string folderKind) {
    S3Connection& cloud = *S3Connection::Instance();
    if (folderKind == "CheckResource") {
        std::optional<JsonResource> list = co_await cloud.FetchResourceList(ResourceManager::Get().Selected());
        // A failed fetch leaves the list that was there before.
        if (list) ResourceManager::Get().resource = std::move(list);
    } else if (folderKind == "ScenarioList") {
        // The name is used as given, whereas ScenarioListOf adds ".json" to a user's name.
        co_await cloud.S3AccessLambda_Download({.target = ObjectFetch::Target::ScenarioList, .name = name});
    } else {
        co_await cloud.S3AccessLambda_Download(
            ObjectFetch::FileOf(ResourceManager::Get().Selected(), folderKind, name));
    }
}

}  // namespace

RoutineOf<bool> S3Connection::GetS3ScenarioList() {
    // Raised before the fetch because a failure only ever clears it, in ErrorDownload; raising it
    // afterwards would hide that failure.
    ResourceManager::Get().successDL = true;
    co_return (co_await S3AccessLambda_Download(ObjectFetch::ScenarioListOf(userName))).has_value();
}

RoutineOf<std::optional<JsonResource>> S3Connection::FetchResourceList(JsonScenario scenario) {
    return S3AccessLambda_Download(ObjectFetch::ResourceListOf(std::move(scenario)));
}

RoutineOf<Result<std::string>> S3Connection::AskForResourceList(JsonScenario scenario, std::shared_ptr<HttpLane> lane) {
    return StartRoutine(AskNoting(ObjectFetch::ResourceListOf(std::move(scenario)), std::move(lane)));
}

RoutineOf<Result<std::string>> S3Connection::AskNoting(ObjectFetch fetch, std::shared_ptr<HttpLane> lane) {
    const double begun = Time().now;
    Result<std::string> reply = co_await RequestFromGateway(
        fetch.Key(), idToken,
        {.bodyLimit = RecordLimits::Enciphered(RecordLimits::Get().resourceListBytes), .lane = std::move(lane)});
    if (!reply) Log::Info("S3Connection-ERROR : {}({:.2f} time)", reply.Failure().message, Time().now - begun);
    co_return reply;
}

RoutineOf<std::optional<JsonResource>> S3Connection::S3AccessLambda_Download(ObjectFetch fetch) {
    co_return co_await StartRoutine(FetchWithRetries(std::move(fetch)));
}

RoutineOf<std::optional<JsonResource>> S3Connection::FetchWithRetries(ObjectFetch fetch) {
    for (int falseCount = 0;;) {
        const double begun = Time().now;
        // The fetch is copied into each attempt, since a later attempt and ErrorDownload need it
        // whole. `idToken` is read anew each time, so a token replaced in the meantime is used.
        Result<JsonResource> fetched = co_await AttemptFetch(fetch, idToken);
        if (fetched) co_return *std::move(fetched);

        const double elapsed = Time().now - begun;
        Log::Info("S3Connection-ERROR : {}({:.2f} time)", fetched.Failure().message, elapsed);
        // Without a listener the first test already decides, and RetryGear is not called.
        // Otherwise RetryGear updates `falseCount`, which lives across the turns of the loop.
        if (!fetch.preDl || !RetryGear(fetch, elapsed, falseCount)) {
            ErrorDownload(fetch, fetched.Failure());
            co_return std::nullopt;
        }
    }
}

Routine S3Connection::S3ScenarioDownload(DownloadProgress* preDl) {
    // A local of the routine, so it lives until Run has finished.
    ScenarioDownload download(ResourceManager::Get().Selected(), preDl);
    co_await download.Run();
}

void S3Connection::Test_GetResourceFromS3(std::string_view key, std::string_view folderKind) {
    // The texts are brought into the form that FileOf expects: "clip.m3u8" becomes "clip.mp4", and
    // "Movie/" becomes "Movie", as Key puts in the slash itself.
    Instance()->StartRoutine(
        FetchByName(ReplaceAll(FileNameOfUrl(key), ".m3u8", ".mp4"), ReplaceAll(folderKind, "/", "")));
}

}  // namespace orvale
