#pragma once

#include <optional>

#include "runtime/input/input.h"
#include "runtime/physics/raycast.h"
#include "runtime/ui/controls.h"

namespace orvale {

// Of the colliders on canvases along the ray, the one that is drawn on top.
std::optional<RayHit> PickUi(const Ray& ray, Space space = Space::World);

// Hovers, presses, drags and clicks controls for one pointing device.
class Pointer {
public:
    Pointer() = default;
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;
    ~Pointer() { Hover(nullptr); }

    // Once a frame. A click is a press and a release on the same control. Returns what the ray rests on.
    std::optional<RayHit> Update(const Ray& ray, const ButtonState& button, Space space = Space::World);
    // The same for the mouse: screen canvases first, then the scene through the main camera.
    std::optional<RayHit> UpdateFromMouse();
    // Whether a ray from the mouse belongs to the screen's canvases: where a press began, or else what it lies on.
    bool OnScreen(const Ray& flat) const;
    // Ends a press without a click, as when it turns out to be a swipe.
    void CancelPress();
    // Ends the hover too; for a device that is no longer in use.
    void Reset();

    Control* Hovered() const { return hovered.Get(); }
    Control* Pressed() const { return pressed.Get(); }

private:
    void Hover(Control* control);
    void DragAlong(const Ray& ray);

    Ref<Control> hovered;
    Ref<Control> pressed;
};

// Lets the mouse operate the controls of a scene that has no other use for it.
class MousePointer : public Component {
protected:
    void OnStep() override { pointer.UpdateFromMouse(); }
    void OnHidden(HideReason) override { pointer.Reset(); }

private:
    Pointer pointer;
};

}  // namespace orvale
