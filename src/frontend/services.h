#pragma once

#include <string>

#include "runtime/scene/world.h"

namespace orvale {

// The front end's share of the configuration.
struct FrontEndSettings {
    static FrontEndSettings& Get() { return State<FrontEndSettings>(); }

    // Asked before a sign-in. Without one, the internet counts as reachable.
    std::string signinProbe;
    std::string watchdogProbe;
    std::string debugKeyword;
};

// What the front end keeps for the whole run. Start-up calls it once, after the catalogue and the classroom exist.
void CreateFrontEndServices();

}  // namespace orvale
