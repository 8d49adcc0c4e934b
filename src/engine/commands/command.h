#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/plot/plot.h"
#include "engine/plot/plot_data.h"
#include "runtime/core/event.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

// One command of a plot, on a node of its own under its process. A class names its key in a constant `CommandKey`, puts
// its effect in Initialize, and is registered with the CommandFactory.
//
// Most commands go at the end of the frame in which they start. One that stays answers false to AutoDestroy and calls
// Clear when its work is done; it also ends with its process.
class Command : public Component {
public:
    // Starts the command, unless the plot's flags skip it.
    void SetData(std::string plot, std::string process, std::shared_ptr<const Data::Command> record);
    bool Skip() const { return CurrentPlot().Skip(Required(), Ignore()); }

    const std::string& Key() const { return data->kind; }
    const std::string& PlotId() const { return plotId; }
    const std::string& ProcessId() const { return processId; }
    const std::string& CommandId() const { return data->commandId; }
    const std::string& Required() const { return data->required; }
    const std::string& Ignore() const { return data->ignore; }
    // As written in the plot.
    const std::vector<std::string>& Args() const { return data->args; }

    // Both are asked once, after Initialize. StopProcess holds the process for as long as the command lives.
    virtual bool StopProcess() const { return false; }
    virtual bool AutoDestroy() const { return true; }
    // Ends the command at the end of the frame. It may be called more than once.
    virtual void Clear() { GetNode().Destroy(); }

    // Raised whenever the command is hidden, not only at its end.
    Event<Command&> OnComplete;

protected:
    virtual void Initialize() {}
    // An override must call this one.
    void OnHidden(HideReason) override { OnComplete.Raise(*this); }

private:
    std::string plotId;
    std::string processId;
    std::shared_ptr<const Data::Command> data;
};

}  // namespace orvale::inline BV::inline Tessaryn
