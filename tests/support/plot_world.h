#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/common.h"
#include "engine/plot/plot_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/device/background_jobs.h"
#include "tests/support/plot_script.h"
#include "tests/support/test_world.h"

namespace orvale {

// A world with the engine's services, in which a test plays plots written as for ParsePlots.
class PlotWorld : public TestWorld {
public:
    PlotWorld() { world.Provide<BackgroundJobs>(world.Queue(), 1); }

    // Loads the plots into the resource registry and the plot runner.
    void Load(std::string_view script) { Register(ParsePlots(script)); }

    // Also runs the first plot through its first step. An idle process is added to it, so that
    // its state can be read after the script's own processes have ended.
    void Play(std::string_view script) {
        std::vector<Data::Plot> plots = ParsePlots(script);
        plots.at(0).processes.push_back({"idle", {{.kind = "wait"}, {.kind = "exit"}}});
        Register(std::move(plots));
        Runner().StartScenario();
        RunFrames();
        CurrentPlot().CreateProcess("idle");
        RunFrames();
    }

    // As Play, but without the idle process.
    void PlayToEnd(std::string_view script) {
        Load(script);
        Runner().StartScenario();
        RunFrames(2);
    }

    static PlotManager& Runner() { return *Common::Instance().Plot; }
    static bool Flag(std::string_view name) { return CurrentPlot().GetFlag(name); }
    static float Value(const std::string& id) { return CurrentPlot().GetParameter(id); }

private:
    void Register(std::vector<Data::Plot> plots) {
        world.MakeCurrent();
        InnerResourceManager::Instance().SetPlotObject(std::move(plots));
        Runner().AddLoadedPlots();
    }
};

}  // namespace orvale
