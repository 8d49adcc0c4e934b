#include <algorithm>
#include <chrono>

#include "runtime/core/numbers.h"
#include "tests/support/child_process.h"
#include "tests/support/screen.h"
#include "tests/support/test_application.h"

namespace orvale {
namespace {

constexpr const char* kApplicationWord = "application";
constexpr int kRuns = 7;

std::int64_t Nanoseconds() {
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1);
}

// The counterpart of bare-gl, in a process of its own: the whole application, up to the pixels of its sign-in form.
int DrawSigninForm() {
    TestApplication application;
    if (!application.Drive("wait-text パスワード")) return 1;
    TakeScreenshot();
    fmt::print("{}\n", Nanoseconds());
    return 0;
}

// The median, with the caches of shaders and fonts as every start but a device's first finds them.
double MillisecondsToFirstFrame(const std::vector<std::string>& commandLine) {
    const TemporaryFolder caches;
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const std::int64_t launched = Nanoseconds();
        ChildProcess program(commandLine, {{"XDG_CACHE_HOME", caches.Path()}});
        ORVALE_ASSERT(program.Wait() == 0);
        times.push_back((ParseInt64(program.Output()).value() - launched) / 1e6);
    }
    std::ranges::sort(times);
    return times[kRuns / 2];
}

void CompareFirstFrames() {
    const double bare = MillisecondsToFirstFrame({BuiltProgram("bare-gl")});
    const double form = MillisecondsToFirstFrame({BuiltProgram("frontend_bench"), kApplicationWord});
    fmt::print("frontend.bare_frame_ms {:.1f}\n", bare);
    fmt::print("frontend.first_frame_ms {:.1f}\n", form);
    fmt::print("frontend.first_frame_ratio {:.2f}\n", form / bare);
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == orvale::kApplicationWord) return orvale::DrawSigninForm();
    orvale::CompareFirstFrames();
}
