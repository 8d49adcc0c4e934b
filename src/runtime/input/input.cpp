/*
 * Clears what lasts a single frame, such as button edges, motion and typed text; held buttons and
 * positions carry over.
 */
#include "runtime/input/input.h"

namespace orvale {

void Input::EndFrame() {
    mouse.motion = {0, 0};
    mouse.wheel = 0;
    mouse.primary.EndFrame();
    mouse.secondary.EndFrame();
    keys.EndFrame();
    keystrokes.clear();
    typedText.clear();
    for (HandController& controller : controllers) controller.buttons.EndFrame();
}

}  // namespace orvale
