// How the time of a status check grows with the catalogue, against the cloud stand-in on the loopback. Every scenario
// is on the device, so each costs a fetch and a comparison with the disk.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/services.h"
#include "content/storage/scenario_folder.h"
#include "tests/support/content_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;

// Copies of one scenario's folder, since publishing each would sync thousands of files.
Scenarios FillCatalogue(ContentWorld& device, int count) {
    const cloud::ScenarioSource original = SmallScenario("original");
    device.cloud.Publish(original);
    Scenarios scenarios(count, original.record);
    for (int index = 0; index < count; ++index) {
        JsonScenario& scenario = scenarios[index];
        scenario.id = fmt::format("s{}", index);
        for (const fs::path& folder : {device.cloud.FolderOf(scenario), *ScenarioFolder(scenario)}) {
            fs::create_directories(folder);
            fs::copy(device.cloud.FolderOf(original.record), folder, fs::copy_options::recursive);
        }
    }
    ORVALE_ASSERT(cloud::ListForUser(device.cloud.Files(), CloudFixture::kUser, scenarios));
    return scenarios;
}

double SecondsOfCheck(int count) {
    ContentWorld device;
    CreateCatalogueServices();
    const Scenarios scenarios = FillCatalogue(device, count);
    device.SignIn();

    PreDownloadManager& manager = *PreDownloadManager::Instance();
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        device.Finish(manager.CheckPreDonwloadStatus(scenarios));
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ORVALE_ASSERT(std::ranges::count(manager.preStatus.Values(), ContentStatus::compDL) == count);
    }
    return best;
}

}  // namespace
}  // namespace orvale

int main() {
    fmt::print("catalogue.check_growth {:.2f}\n", orvale::SecondsOfCheck(1000) / orvale::SecondsOfCheck(100));
}
