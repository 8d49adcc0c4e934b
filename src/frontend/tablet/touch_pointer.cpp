/*
 * Picks one ray a frame for the pointer: flat if it meets something on the screen or goggles are
 * on, otherwise through the camera.
 */
#include "frontend/tablet/touch_pointer.h"

#include "frontend/rig/camera_mode.h"
#include "runtime/ui/canvas.h"

namespace orvale {

void TouchPointer::OnStep() {
    constexpr float kPixelsOfATap = 10;
    const Mouse& mouse = State<Input>().mouse;
    const Camera* camera = Camera::Main();
    if (!mouse.position || !camera) return pointer.Reset();

    if (mouse.primary.pressed) pressedAt = *mouse.position;
    const bool travelled =
        (mouse.primary.held || mouse.primary.released) && glm::distance(pressedAt, *mouse.position) > kPixelsOfATap;
    if (travelled && !holdsTheTouch) pointer.CancelPress();

    const Ray flat = Canvas::ScreenRay(*mouse.position);
    const bool onScreen = pointer.OnScreen(flat);
    if (onScreen || CameraMode::GoggleMode()) {
        pointer.Update(flat, mouse.primary, Space::Screen);
    } else {
        pointer.Update(camera->ScreenRay(*mouse.position), mouse.primary);
    }
    // Set after the update, once the pointer knows what it pressed. From then on, travel beyond
    // ten pixels no longer cancels a slider's drag or a press on the screen.
    if (mouse.primary.pressed) holdsTheTouch = onScreen || dynamic_cast<Slider*>(pointer.Pressed());
}

}  // namespace orvale
