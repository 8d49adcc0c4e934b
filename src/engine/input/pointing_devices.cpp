#include "engine/input/pointing_devices.h"

#include "engine/input/hit_test.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/pointer.h"

namespace orvale::inline BV::inline Tessaryn {

const HandController& ActiveController() {
    Input& input = State<Input>();
    const HandController& other = input.Controller(input.mainHand == Hand::Right ? Hand::Left : Hand::Right);
    return !input.MainController().connected && other.connected ? other : input.MainController();
}

bool HandControllerPointer::Enable() const {
    return ActiveController().connected && Camera::Main();
}

// The aim is carried into the scene by way of the head, however the rig has moved or turned the tracking space.
Ray HandControllerPointer::GetRay() const {
    const Node& eye = Camera::Main()->GetNode();
    const Pose head = State<Input>().head.value_or(Pose{});
    const Pose& aim = ActiveController().aim;
    const Quat toScene = eye.Rotation() * glm::inverse(head.rotation);
    return {eye.Position() + toScene * (aim.position - head.position), toScene * aim.rotation * kForward};
}

bool MouseControllerPointer::Enable() const {
    const std::optional<Vec2>& position = State<Input>().mouse.position;
    return position && Camera::Main() && !PickUi(Canvas::ScreenRay(*position), Space::Screen);
}

Ray MouseControllerPointer::GetRay() const {
    return Camera::Main()->ScreenRay(*State<Input>().mouse.position);
}

// A click that closes a dialog must not also reach the item that the dialog covered.
void MouseControllerPointer::OnStep() {
    const Mouse& mouse = State<Input>().mouse;
    if (mouse.primary.pressed) pressedOn = Under();
    clicked = click.Update(mouse) && pressedOn && pressedOn == Under();
}

Collider* MouseControllerPointer::Under() const {
    const std::optional<RayHit> hit = Enable() ? PickVisible(GetRay()) : std::nullopt;
    return hit ? hit->collider : nullptr;
}

}  // namespace orvale::inline BV::inline Tessaryn
