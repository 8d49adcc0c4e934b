#pragma once

#include "frontend/rig/save_camera.h"

namespace orvale {

// Builds the headset rig below the holder's node and tells the holder of it: the head with its gaze, the controllers,
// the cursor and the keyboard.
void AddHeadsetRig(SaveCamera& holder);

}  // namespace orvale
