#pragma once

#include "runtime/graphics/camera.h"

namespace orvale {

// Adds the viewer to the scene being built: the four walls and both rigs, of which the device's own is active. Returns
// that rig's camera, which is on the head.
//
// The rigs' touch, controllers and gaze work the controls of menus and dialogs. The items of a scenario are left to the
// engine's pointers, so no click is delivered twice.
Camera& AddRig();

}  // namespace orvale
