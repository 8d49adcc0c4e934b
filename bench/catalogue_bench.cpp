// How the time of a status check, and of a sign-in with it, grows with the catalogue, against the cloud stand-in on
// the loopback.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "catalogue/downloads/pre_download_manager.h"
#include "catalogue/services.h"
#include "content/storage/scenario_folder.h"
#include "tests/e2e/driven_device.h"
#include "tests/support/content_world.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr int kSignins = 3;
// What the sign-in waits by design before it turns to self-study, whatever the catalogue holds.
constexpr double kReadinessSeconds = 4;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Copies of one scenario's folder, since publishing each would sync thousands of files. With a device, they are on it
// too.
Scenarios FillCatalogue(CloudFixture& cloud, int count, const ContentWorld* device = nullptr) {
    const cloud::ScenarioSource original = SmallScenario("original");
    cloud.Publish(original);
    Scenarios scenarios(count, original.record);
    for (int index = 0; index < count; ++index) {
        JsonScenario& scenario = scenarios[index];
        scenario.id = fmt::format("s{}", index);
        scenario.name = fmt::format("研修 {}", index);
        std::vector<fs::path> folders = {cloud.FolderOf(scenario)};
        if (device) folders.push_back(*ScenarioFolder(scenario));
        for (const fs::path& folder : folders) {
            fs::create_directories(folder);
            fs::copy(cloud.FolderOf(original.record), folder, fs::copy_options::recursive);
        }
    }
    ORVALE_ASSERT(cloud::ListForUser(cloud.Files(), CloudFixture::kUser, scenarios));
    return scenarios;
}

// Every scenario is on the device, so each costs a fetch and a comparison with the disk.
double SecondsOfCheck(int count) {
    ContentWorld device;
    CreateCatalogueServices();
    const Scenarios scenarios = FillCatalogue(device.cloud, count, &device);
    device.SignIn();

    PreDownloadManager& manager = *PreDownloadManager::Instance();
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        device.Finish(manager.CheckPreDonwloadStatus(scenarios));
        best = std::min(best, SecondsSince(start));
        ORVALE_ASSERT(std::ranges::count(manager.preStatus.Values(), ContentStatus::compDL) == count);
    }
    return best;
}

// The application itself, at its own pace, on a device that holds none of them: from the sign-in button to the first
// name of the list. The median of a few.
double SecondsOfSignin(int count) {
    CloudFixture cloud;
    cloud.Close();
    ORVALE_ASSERT(cloud.Open(cloud.Where(), cloud::Connections::KeepAlive));
    FillCatalogue(cloud, count);
    std::vector<double> times;
    for (int run = 0; run < kSignins; ++run) {
        const TemporaryFolder folder;
        cloud.SetUpDevice(folder / "config.toml", {});
        DrivenDevice device(folder / "config.toml", 1);
        ORVALE_ASSERT(device.Do("wait-text パスワード"));
        const auto start = Clock::now();
        ORVALE_ASSERT(device.Do(fmt::format(
            "type userId {}\ntype password {}\ntype deviceId headset-1\nclick signinButton\nwait-text \"研修 0\" 600",
            CloudFixture::kUser, CloudFixture::kPassword)));
        times.push_back(SecondsSince(start) - kReadinessSeconds);
    }
    std::ranges::sort(times);
    return times[kSignins / 2];
}

}  // namespace
}  // namespace orvale

int main() {
    fmt::print("catalogue.check_growth {:.2f}\n", orvale::SecondsOfCheck(1000) / orvale::SecondsOfCheck(100));
    const double hundred = orvale::SecondsOfSignin(100);
    const double thousand = orvale::SecondsOfSignin(1000);
    fmt::print("catalogue.signin_seconds_100 {:.2f}\n", hundred);
    fmt::print("catalogue.signin_seconds_1000 {:.2f}\n", thousand);
    fmt::print("catalogue.signin_growth {:.2f}\n", thousand / hundred);
    fmt::print("catalogue.signin_seconds_10000 {:.2f}\n", orvale::SecondsOfSignin(10000));
}
