/*
 * Brings a scenario's marker file into line with the cloud, trying the user's own markers first
 * and the default user's second.
 */
#include "catalogue/neighbours.h"
#include "catalogue/preparation/scenario_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/storage/marker_file.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

// Holds the markers for users who have set none of their own.
constexpr const char* kDefaultUser = "default";

}  // namespace

Routine ScenarioManager::MarkerCheck(JsonScenario scenario) {
    const Result<std::filesystem::path> file = MarkerFile(scenario);
    // An id that gives no file name ends the check quietly, with a debug line.
    if (!file) co_return Log::Debug("No markers: {}", file.Failure().message);

    const std::string key = StatusKey(scenario);
    std::optional<std::string> positions =
        co_await neighbours::ReadMarkerPositions(S3Connection::Instance()->userID, key);
    if (!positions) positions = co_await neighbours::ReadMarkerPositions(kDefaultUser, key);

    // With no positions from either user, which includes two failed requests, the file is removed,
    // so older markers do not linger. The job captures copies, as it runs on a worker.
    const Result<> stored = co_await Service<BackgroundJobs>().Run(
        [file = *file, positions] { return positions ? WriteFile(file, *positions) : RemoveFile(file); });
    if (!stored) Log::Warning("{}", stored.Failure().message);
}

}  // namespace orvale
