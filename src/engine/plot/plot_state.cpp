/*
 * Holds a plot's flags and parameters beside one store of global parameters, which ClearState()
 * leaves alone.
 */
#include "engine/plot/plot_state.h"

#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void PlotState::SwitchFlag(const std::string& flag) {
    if (flags.erase(flag) == 0) flags.insert(flag);
}

bool PlotState::Skip(std::string_view required, std::string_view ignore) const {
    // The same name in both skips the command whether the flag is set or not.
    return (!required.empty() && !GetFlag(required)) || (!ignore.empty() && GetFlag(ignore));
}

void PlotState::ClearState() {
    flags.clear();
    parameter.Clear();
}

Model::PlotParameter& PlotState::GlobalParameter() {
    return State<Model::PlotParameter>();
}

}  // namespace orvale::inline BV::inline Tessaryn
