#pragma once

#include "runtime/scene/world.h"

namespace orvale {

// How the tablet rig is turned. The choice outlasts scene loads.
struct CameraMode {
    static bool GyroMode() { return State<CameraMode>().gyroMode; }
    static bool GoggleMode() { return State<CameraMode>().gogglesMode; }

    // Off means swipe.
    bool gyroMode = false;
    // Takes precedence over the gyro.
    bool gogglesMode = false;
};

}  // namespace orvale
