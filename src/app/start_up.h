#pragma once

#include "app/launch.h"
#include "runtime/scene/world.h"

namespace orvale {

// Fills a world that has its device and typeface: the platform's services, the settings, the services that outlive
// every scene, and the scenes, of which it asks for the first. This is the one place where that order is declared.
void StartUp(World& world, const Launch& launch);

}  // namespace orvale
