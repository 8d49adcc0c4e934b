/*
 * Starts a command on its node: it stores the record, lets the plot's flags veto the start, and
 * otherwise runs Initialize.
 */
#include "engine/commands/command.h"

#include "runtime/core/guarded.h"

namespace orvale::inline BV::inline Tessaryn {

void Command::SetData(std::string plot, std::string process, std::shared_ptr<const Data::Command> record) {
    plotId = std::move(plot);
    processId = std::move(process);
    // Skip reads its flags through this record, so it must be stored first.
    data = std::move(record);
    if (Skip()) return GetNode().Destroy();
    Guarded("a plot command", [this] { Initialize(); });
    // Asked after Initialize because the answer may depend on it, as in TimedChange.
    if (AutoDestroy()) GetNode().Destroy();
}

}  // namespace orvale::inline BV::inline Tessaryn
