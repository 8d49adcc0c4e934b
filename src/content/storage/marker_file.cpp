/*
 * Builds the path of the signed-in user's marker file: a folder for the user, the scenario's
 * folder below it, then the CSV file.
 */
#include "content/storage/marker_file.h"

#include "content/cloud/s3_connection.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "platform/store/safe_path.h"

namespace orvale {

Result<std::filesystem::path> UserMarkerFolder() {
    return SafePath(PathCaller::ContentsMarkerPath(), S3Connection::Instance()->userID);
}

Result<std::filesystem::path> MarkerFile(const JsonScenario& scenario) {
    const Result<std::filesystem::path> user = UserMarkerFolder();
    // A failed user folder is passed on as it is, and ScenarioFolder is not called.
    const Result<std::filesystem::path> folder = user ? ScenarioFolder(scenario, *user) : user;
    if (!folder) return folder.Failure();
    return *folder / "marker_pos.csv";
}

}  // namespace orvale
