// lan.hogged_join_s: seconds from a trainee's sign-in to its name on the console, while one UDP socket of a stranger's
// holds every connection to the console that it is let have and proves the key on none. The hog has been at it for a
// while before the trainee comes; the devices run at their own pace. The worst of a few.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "runtime/core/contract.h"
#include "tests/e2e/lan_devices.h"
#include "tests/support/lan_strangers.h"

namespace orvale {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJoins = 3;
constexpr std::chrono::seconds kHogAlone{10};

double SecondsOfHoggedJoin() {
    double worst = 0;
    for (int join = 0; join < kJoins; ++join) {
        const LanDevices devices;
        DrivenDevice console(devices.Configure("controller"), 1, devices.Folders("controller"));
        ORVALE_ASSERT(console.Do("wait-text 接続中"));
        const LanHog hog(devices.lanPort, "127.0.0.2");
        std::this_thread::sleep_for(kHogAlone);
        ORVALE_ASSERT(hog.Accepted() > 128);
        DrivenDevice trainee(devices.Configure("trainee"), 1, devices.Folders("trainee"));
        ORVALE_ASSERT(trainee.Do("wait-text パスワード"));
        const auto start = Clock::now();
        trainee.Begin(LanDevices::SignIn(CloudFixture::kPassword));
        ORVALE_ASSERT(console.Do("wait-text seat-1 120"));
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return worst;
}

}  // namespace
}  // namespace orvale

int main() {
    fmt::print("lan.hogged_join_s {:.2f}\n", orvale::SecondsOfHoggedJoin());
}
