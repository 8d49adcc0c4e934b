/*
 * Carries out a bound controller input: the pair of input and action selects a binding, and its
 * kind is applied to each argument in turn.
 */
#include "engine/plot/basic_controller_input.h"

#include "engine/plot/plot.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void ControllerAction::Execute() const {
    Log::Debug("{}", kind);
    // With no plot running this makes an idle one, whose flags Begin() later clears.
    Plot& plot = CurrentPlot();
    for (const std::string& argument : args) {
        if (kind == "set_flag") {
            plot.SetFlag(argument);
        } else if (kind == "switch_flag") {
            plot.SwitchFlag(argument);
        } else if (kind == "remove_flag") {
            plot.RemoveFlag(argument);
        } else if (kind == "call") {
            plot.CreateProcess(argument);
        }
    }
}

void BasicControllerInput::Execute(Input input, Action action) const {
    if (const auto bound = actions.find({input, action}); bound != actions.end()) bound->second.Execute();
}

}  // namespace orvale::inline BV::inline Tessaryn
