#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "tests/support/plot_world.h"

namespace orvale {
namespace {

// The best of several runs of one process whose commands are all due at once, half of them with an id.
double SecondsToDispatch(int commandCount) {
    std::string script;
    for (int i = 0; i < commandCount / 2; ++i) {
        script += fmt::format("id=c{} switch_flag a\nset_value value_id n value 1 add true\n", i);
    }
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 7; ++run) {
        PlotWorld engine;
        engine.Load(script);
        engine.Runner().StartScenario();
        engine.RunFrames();
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ORVALE_ASSERT(engine.Value("n") * 2 == static_cast<float>(commandCount));
    }
    return best;
}

}  // namespace
}  // namespace orvale

int main() {
    using namespace orvale;
    const double few = SecondsToDispatch(10'000);
    const double many = SecondsToDispatch(100'000);
    fmt::print("engine.dispatch_growth {:.2f}\n", many / few);
}
