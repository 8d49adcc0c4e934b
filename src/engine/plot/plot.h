#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/plot/basic_controller_input.h"
#include "engine/plot/plot_data.h"
#include "engine/plot/plot_state.h"
#include "runtime/core/event.h"
#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

class Process;

// A running plot: its state and its live processes, which are children of its node. It destroys itself once complete.
class Plot : public Component, public PlotState {
public:
    // Processes that start several of themselves would otherwise multiply until the frames stop.
    static constexpr int kMostProcesses = 1000;

    void Begin(const Data::Plot& plot);
    // Ends every process and forgets the record, the flags and the parameters. The controller bindings stay.
    void Clear();
    bool IsComplete() const { return ForceExit || (stage == Stage::Running && GetProcessCount() == 0); }
    // Whether it was begun, and not cleared from outside since.
    bool HasBegun() const { return stage != Stage::Idle; }
    const std::string& PlotId() const { return plotId; }

    // None when the record has no such process. Starting a live one again makes a second run; the id then names the
    // newer, until either of them ends.
    Process* CreateProcess(const std::string& processId);
    bool Contains(const std::string& processId) const { return processes.contains(processId); }
    Process* GetProcess(const std::string& processId) const;
    void DestroyProcess(const std::string& processId);
    int GetProcessCount() const { return static_cast<int>(processes.size()); }

    // Ends the plot at its next step.
    bool ForceExit = false;
    BasicControllerInput BasicInput;
    // Raised whenever the plot is hidden, not only at its end.
    Event<Plot&, HideReason> OnComplete;

private:
    enum class Stage { Idle, Running, Finished };

    void OnStep() override;
    void OnHidden(HideReason reason) override { OnComplete.Raise(*this, reason); }
    void OnCompleteProcess(const Process& process);

    Stage stage = Stage::Idle;
    std::string plotId;
    std::map<std::string, std::shared_ptr<const Data::Process>> records;
    std::map<std::string, Ref<Process>> processes;
    // Counts second runs too.
    int runningProcesses = 0;
};

// The plot runner's current plot; an idle one is made when none is running.
Plot& CurrentPlot();

}  // namespace orvale::inline BV::inline Tessaryn
