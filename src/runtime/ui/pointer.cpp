/*
 * Finds the control under a ray and turns a device's button into hover, press, drag, release and
 * click calls on it. PickUi chooses the topmost hit, and Update moves the hover there before it
 * handles the button. The hovered and pressed controls are kept between calls, so a release can be
 * compared with its press.
 */
#include "runtime/ui/pointer.h"

#include <algorithm>
#include <ranges>

#include "runtime/ui/canvas.h"
#include "runtime/ui/input_field.h"

namespace orvale {

std::optional<RayHit> PickUi(const Ray& ray, Space space) {
    const std::vector<RayHit> hits = RaycastAll(ray, kUnlimited, space);
    if (hits.empty()) return std::nullopt;

    std::vector<Canvas*> canvases;
    Canvas::InDrawingOrder(canvases);
    std::optional<RayHit> top;
    // Canvases are tried from the last drawn to the first, and the loop ends once one yields a
    // hit.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend() && !top; ++canvas) {
        const auto onCanvas = [&](const RayHit& hit) {
            return hit.collider->GetNode().FindInParents<Canvas>() == *canvas;
        };
        if (std::ranges::none_of(hits, onCanvas)) continue;
        (*canvas)->GetNode().Search(Lookup::ActiveOnly, [&](const Node& node) {
            for (const RayHit& hit : hits) {
                // A later match replaces an earlier one, so of several hits the node that the
                // search reaches last wins.
                if (&hit.collider->GetNode() == &node && onCanvas(hit)) top = hit;
            }
            return false;
        });
    }
    return top;
}

std::optional<RayHit> Pointer::Update(const Ray& ray, const ButtonState& button, Space space) {
    const std::optional<RayHit> hit = PickUi(ray, space);
    Control* control = hit ? hit->collider->GetNode().Get<Control>() : nullptr;
    Hover(control && control->Shown() && control->Interactable() ? control : nullptr);

    if (button.pressed) {
        CancelPress();
        // A press on a control keeps the keyboard where it is: the control may be a key of one shown in the scene.
        if (InputField* field = InputField::Focused(); field && !control) field->Unfocus();
        pressed = hovered;
        if (pressed) pressed->Press(hit->point);
    } else if (pressed && button.held) {
        DragAlong(ray);
    }

    if (pressed && !button.held) {
        // CancelPress clears `pressed`, so the reference is copied first; Release thus runs before
        // Click.
        const Ref<Control> released = pressed;
        CancelPress();
        if (released && released == hovered) released->Click();
    }
    return hit;
}

std::optional<RayHit> Pointer::UpdateFromMouse() {
    const Mouse& mouse = State<Input>().mouse;
    if (!mouse.position) {
        Reset();
        return std::nullopt;
    }
    const Ray flat = Canvas::ScreenRay(*mouse.position);
    const Camera* camera = Camera::Main();
    if (OnScreen(flat) || !camera) return Update(flat, mouse.primary, Space::Screen);
    return Update(camera->ScreenRay(*mouse.position), mouse.primary);
}

bool Pointer::OnScreen(const Ray& flat) const {
    // A press stays in the space where it began, so a drag that leaves a screen canvas does not
    // jump to the scene.
    return pressed ? pressed->GetNode().GetSpace() == Space::Screen : PickUi(flat, Space::Screen).has_value();
}

void Pointer::CancelPress() {
    if (Control* control = std::exchange(pressed, nullptr).Get()) control->Release();
}

void Pointer::Reset() {
    CancelPress();
    Hover(nullptr);
}

void Pointer::Hover(Control* control) {
    if (hovered == control) return;
    if (hovered) hovered->PointerLeft();
    hovered = control;
    if (hovered) hovered->PointerEntered();
}

// Follows the control's plane, so a drag goes on beyond its edges.
void Pointer::DragAlong(const Ray& ray) {
    const Node& node = pressed->GetNode();
    const float approach = glm::dot(ray.direction, node.Forward());
    // The distance along the ray is the gap to the plane over `approach`: a gap of 2 at 0.5 gives
    // 4. A ray parallel to the plane or against its forward axis drags nothing.
    if (approach > 0) pressed->Drag(ray.At(glm::dot(node.Position() - ray.origin, node.Forward()) / approach));
}

}  // namespace orvale
