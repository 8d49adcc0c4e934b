/*
 * Sends one performance request as the component starts; changing the level fields afterwards
 * sends nothing.
 */
#include "engine/headset/play_level.h"

#include "platform/device/performance.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void OculusPlayLevel::OnStart() {
    State<Performance>().Request({.cpu = cpuLevel, .gpu = gpuLevel, .foveation = Foveation::HighTop});
}

}  // namespace orvale::inline BV::inline Tessaryn
