#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/plot/plot_data.h"
#include "runtime/core/event.h"
#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

class Command;

// Runs one process of a plot: each frame it advances its clock and starts the commands that are due, as children of its
// node. It ends one step after its last dispatch and takes its live commands with it, so a final "wait" holds nothing.
class Process : public Component {
public:
    Process(std::string plotId, std::shared_ptr<const Data::Process> record);

    const std::string& PlotId() const { return plotId; }
    const std::string& ProcessId() const { return record->processId; }

    // Whether a command with that id is live. Of two that share an id, the first to end takes the id with it.
    bool Contains(const std::string& commandId) const { return liveCommandIds.contains(commandId); }
    // In no particular order.
    std::vector<std::string> GetIds() const { return {liveCommandIds.begin(), liveCommandIds.end()}; }
    // Whether its clock stands still, for a command or for the trainer.
    bool IsStopProcess() const;
    // Clears its commands and goes at the end of the frame.
    void Clear();

    // Raised whenever the process is hidden, not only at its end.
    Event<Process&> OnComplete;

private:
    void OnStep() override;
    void OnHidden(HideReason) override { OnComplete.Raise(*this); }

    bool IsComplete() const { return index >= record->commands.size(); }
    void DispatchDueCommands();
    void CreateCommand(const Data::Command& data);
    void OnCompleteCommand(const Command& command);

    std::string plotId;
    std::shared_ptr<const Data::Process> record;
    std::size_t index = 0;
    float time = 0;
    bool cleared = false;
    // Views into the record.
    std::unordered_set<std::string_view> liveCommandIds;
    // Nothing is dispatched while a command holds the process, so there is at most one.
    Ref<Command> holder;
};

}  // namespace orvale::inline BV::inline Tessaryn
