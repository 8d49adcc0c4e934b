#pragma once

#include "runtime/ui/controls.h"

namespace orvale {

// What the tablet rig shows flat on the screen.
struct CameraButtons {
    // On a screen canvas of the scene being built, active or not.
    static CameraButtons Build();

    Ref<Node> root;
    // Holds the next four, in the lower right corner.
    Ref<Node> buttonCanvas;
    Ref<Button> initializeButton;
    Ref<Button> gyroButton;
    Ref<Button> goggleButton;
    Ref<Button> cameraMoveSwitch;
    // Holds the line between the eyes and the button that leaves the goggles.
    Ref<Node> viewerCanvas;
    Ref<Button> viewerCloseButton;
};

}  // namespace orvale
