#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/plot/plot.h"

namespace orvale::inline BV::inline Tessaryn {

// The plot runner: the scenario's plot records and the one plot that runs. Reached as Common::Instance().Plot.
class PlotManager : public Component {
public:
    // Makes an idle plot in the active scene when none is held.
    Plot& Current();
    bool Exist() const { return static_cast<bool>(current); }

    // Replaces a record of the same id.
    void Add(Data::Plot plot);
    // Adds every plot of the resource registry.
    void AddLoadedPlots();
    bool Remove(const std::string& plotId) { return data.erase(plotId) > 0; }
    bool Remove(const Data::Plot& plot) { return Remove(plot.plotId); }
    bool Contains(const std::string& plotId) const { return data.contains(plotId); }
    void Clear() { data.clear(); }

    // Executes the first plot of the resource registry.
    void StartScenario();
    // Stops the running plot and begins this one at the end of the frame. For no plot or an unknown one, a pop-up ends
    // the scenario.
    void Execute(const std::optional<std::string>& plotId);
    // Jumps to the plot at that position in the resource registry.
    void ForceExecute(int index);
    // Clears the running plot and lets go of it. It ends the scenario only if its ForceExit is set.
    void Stop();
    void SetNextPlot(std::string plotId) { nextPlot = std::move(plotId); }

    // Started when the current plot ends; without one, the scenario is over.
    std::string nextPlot;
    // Plots completed since the application started.
    int CompleteCount = 0;
    Event<int> OnCompleteEvent;

private:
    void OnCreate() override { AddLoadedPlots(); }

    Routine InnerExecute(std::string plotId);
    void OnComplete(const Plot& plot, HideReason reason);

    std::map<std::string, Data::Plot> data;
    Ref<Plot> current;
};

}  // namespace orvale::inline BV::inline Tessaryn
