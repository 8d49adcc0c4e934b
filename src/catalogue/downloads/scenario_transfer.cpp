/*
 * Holds the shared steps of a download: select a scenario and make its folders, start the transfer
 * over the LAN or from the cloud, and switch the play mode before and after. A caller selects
 * first, since the transfer works on the ResourceManager's current scenario, and then reads
 * `successDL` once the transfer is over. What EnterDownloadMode returns has to reach
 * FinishDownloads.
 */
#include "catalogue/downloads/scenario_transfer.h"

#include "catalogue/downloads/p2p_connection.h"
#include "catalogue/neighbours.h"
#include "content/cloud/s3_connection.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/settings/settings.h"
#include "media/neighbours.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

Result<> MakeKindFolders(const JsonScenario& scenario) {
    const Result<std::filesystem::path> folder = ScenarioFolder(scenario);
    if (!folder) return folder.Failure();
    for (const std::string_view kind : ScenarioLayout::kKindFolders) {
        // The first failure ends the loop; kind folders made before it stay.
        if (Result<> made = MakeFolders(*folder / kind); !made) return made;
    }
    return {};
}

}  // namespace

void ReportTraining(ClientStatus status) {
    neighbours::ReportStatus(StatusText(ClientStatusType::Training, status));
}

bool MakeScenarioFolders(const JsonScenario& scenario) {
    const Result<> made = MakeKindFolders(scenario);
    if (!made) Log::Warning("No folder for the scenario \"{}\": {}", scenario.id, made.Failure().message);
    return static_cast<bool>(made);
}

bool SelectForPreDownload(JsonScenario scenario) {
    // Changes the parameter's own copy, so the caller's record keeps its flag.
    scenario.isDownloadMovie = true;
    neighbours::SetChosenScenarioId(scenario.id);
    ResourceManager::Get().Select(scenario);
    return MakeScenarioFolders(scenario);
}

Routine StartScenarioTransfer(DownloadProgress* preDl) {
    // Raised before the start, so that a failure of the previous scenario is not taken for one of
    // this transfer.
    ResourceManager::Get().successDL = true;
    if (neighbours::UsesLanTransport())
        return P2PConnection::Instance()->StartRoutine(P2PConnection::P2PScenarioDownload(preDl));
    S3Connection& cloud = *S3Connection::Instance();
    const Routine download = cloud.S3ScenarioDownload(preDl);
    neighbours::KeepCloudDownload(download);
    return cloud.StartRoutine(download);
}

void StopScenarioTransfer() {
    if (neighbours::UsesLanTransport()) return P2PConnection::Instance()->StopCo();
    S3Connection::Instance()->StopCo();
}

bool EnterDownloadMode() {
    // Read before the switch below. A second call in a row returns false, because the first has
    // already turned the automatic choice off.
    const bool wasAutomatic = neighbours::PlayModeIsAutomatic();
    if (wasAutomatic) neighbours::SetPlayModeAutomatic(false);
    Settings::Get().PlayMode = Constants::QualityMode::Download;
    return wasAutomatic;
}

void FinishDownloads(bool wasAutomatic) {
    ReportTraining(ClientStatus::Waiting);
    // When the mode was not automatic before, PlayMode stays at Download.
    if (wasAutomatic) {
        neighbours::SetPlayModeAutomatic(true);
        Settings::Get().PlayMode = Constants::QualityMode::Normal;
    }
    ResourceManager::Get().Deselect();
    InnerResourceManager::Instance().Initialize();
}

}  // namespace orvale
