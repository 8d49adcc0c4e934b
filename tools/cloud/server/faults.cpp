#include "tools/cloud/server/faults.h"

#include "runtime/core/strings.h"
#include "tools/cloud/server/routes.h"

namespace orvale::cloud {

std::optional<Fault> FaultPlan::Strike(std::string_view route, std::string_view subject) {
    std::optional<Fault> striking;
    for (Fault& fault : pending) {
        const bool onRoute = fault.route.empty() ? route != kProbeRoute : route == fault.route;
        if (!onRoute || !Contains(subject, fault.subject)) continue;
        if (fault.nth > 1) {
            --fault.nth;
            continue;
        }
        --fault.times;
        if (!striking) striking = fault;
    }
    std::erase_if(pending, [](const Fault& fault) { return fault.times <= 0; });
    return striking;
}

}  // namespace orvale::cloud
