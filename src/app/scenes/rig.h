#pragma once

#include "runtime/graphics/camera.h"

namespace orvale {

// Adds the viewer to the scene being built: the head, at the origin, with the main camera and the pointer.
Camera& AddRig();

}  // namespace orvale
