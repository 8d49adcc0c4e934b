// A plot file, or a list of them, played by the engine for four seconds of its time. The first plot starts.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/common.h"
#include "engine/plot/plot_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/device/background_jobs.h"
#include "tests/support/test_world.h"

namespace orvale {
namespace {

constexpr int kFrames = 64;

std::vector<Data::Plot> ReadPlots(std::string_view text) {
    if (Result<Data::Plot> plot = ReadRecord<Data::Plot>(text)) return {*std::move(plot)};
    return ReadRecord<std::vector<Data::Plot>>(text).ValueOr({});
}

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvale;
    std::vector<Data::Plot> plots = ReadPlots({reinterpret_cast<const char*>(data), size});
    if (plots.empty()) return 0;
    TestWorld test;
    test.clock.step = 1.0 / 16;
    test.world.Provide<BackgroundJobs>(test.world.Queue(), 1);
    test.world.MakeCurrent();
    InnerResourceManager::Instance().SetPlotObject(std::move(plots));
    PlotManager& runner = *Common::Instance().Plot;
    runner.AddLoadedPlots();
    runner.StartScenario();
    test.RunFrames(kFrames);
    return 0;
}
