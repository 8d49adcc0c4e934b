#pragma once

#include <cstdlib>
#include <string_view>

namespace orvale {

// CI sets CI=true. There a test that lacks what scripts/setup and the machine should give it fails, where a
// developer's run skips it.
inline bool RunsInContinuousIntegration() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace orvale
