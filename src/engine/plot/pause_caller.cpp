/*
 * Switches off the plot runner component itself; nothing here clears the plot it holds.
 */
#include "engine/plot/pause_caller.h"

#include "engine/common.h"
#include "engine/plot/plot_manager.h"

namespace orvale::inline BV::inline Tessaryn {

void PauseCaller::OnPause() {
    Common::Instance().Plot->SetEnabled(false);
}

}  // namespace orvale::inline BV::inline Tessaryn
