#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "runtime/graphics/camera.h"
#include "tests/support/plot_world.h"

namespace orvale {
namespace {

// The best of several runs of one process, half of whose commands have an id.
double SecondsToDispatch(int commandCount, int commandsPerFrame) {
    std::string script;
    for (int i = 0; i < commandCount; i += 2) {
        const int frame = i / commandsPerFrame;
        script += fmt::format("@{0} id=c{1} switch_flag a\n@{0} set_value value_id n value 1 add true\n", frame + 1, i);
    }
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 5; ++run) {
        PlotWorld engine;
        engine.clock.step = 1;
        Node::Create("Head").Add<Camera>();
        engine.Load(script);
        engine.Runner().StartScenario();
        engine.RunFrames();
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames(commandCount / commandsPerFrame);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ORVALE_ASSERT(engine.Value("n") * 2 == static_cast<float>(commandCount));
    }
    return best;
}

}  // namespace
}  // namespace orvale

int main() {
    using namespace orvale;
    fmt::print("engine.dispatch_growth {:.2f}\n", SecondsToDispatch(100'000, 1000) / SecondsToDispatch(10'000, 1000));
    // With every command live in one frame. The larger burst outgrows the processor's caches, so this lies above 10.
    fmt::print("engine.burst_growth {:.2f}\n", SecondsToDispatch(100'000, 100'000) / SecondsToDispatch(10'000, 10'000));
}
