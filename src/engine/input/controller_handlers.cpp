/*
 * Turns device state into a yes or no for each pair of input and action, and runs the current
 * plot's bindings for the pairs that hold. A derived OnStep first refreshes what it keeps between
 * frames, the touch or the click, and then calls the base OnStep, which asks GetStatus. The other
 * order would answer from the frame before.
 */
#include "engine/input/controller_handlers.h"

#include <algorithm>
#include <cmath>

#include "engine/common.h"
#include "engine/input/pointing_devices.h"
#include "engine/plot/plot_manager.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

using Action = Enums::BasicController::Action;
using Direction = Enums::BasicController::Input;

// Whatever is neither down nor press is read as the release.
bool Holds(const ButtonState& button, Action action) {
    return action == Action::down ? button.pressed : action == Action::press ? button.held : button.released;
}

bool Holds(ControllerButton button, Action action) {
    return Holds(ActiveController().buttons[button], action);
}

// Whatever is not left, right or up comes out as down, so callers must pass a direction.
Vec2 AxisOf(Direction direction) {
    switch (direction) {
        case Direction::left: return {-1, 0};
        case Direction::right: return {1, 0};
        case Direction::up: return {0, 1};
        default: return {0, -1};
    }
}

// Both angles must lie within 30 degrees of the wanted ones. Right needs a yaw of 60 to 120 and a
// pitch of -30 to 30. Up counts as negative pitch: at -70, |-70 + 90| = 20 passes.
bool IsTurned(Quat rotation, Direction direction) {
    constexpr float kWindow = 30;
    const Vec3 angles = ToEuler(rotation);
    const Vec2 wanted = AxisOf(direction) * 90.f;
    return std::abs(SignedDegrees(angles.y) - wanted.x) <= kWindow &&
           std::abs(SignedDegrees(angles.x) + wanted.y) <= kWindow;
}

// A weak axis counts as 0 in the diagonal test. (0.8, 0.3) gives 0.8 against 0 and is right; (0.7,
// 0.65) differs by only 0.05 and is no direction. At the centre both are 0, so that is none
// either.
bool Points(Vec2 position, Direction direction) {
    const auto strength = [](float value) {
        return std::abs(value) >= OculusController::Threshold ? std::abs(value) : 0;
    };
    const bool diagonal = std::abs(strength(position.x) - strength(position.y)) < OculusController::Difference;
    return !diagonal && glm::dot(position, AxisOf(direction)) >= OculusController::Threshold;
}

}  // namespace

void BasicControllerHandler::OnStep() {
    PlotManager& runner = *Common::Instance().Plot;
    if (!runner.Exist()) return;
    const BasicControllerInput& bindings = runner.Current().BasicInput;
    for (const auto& [input, inputName] : NamesOf(Input{})) {
        for (const auto& [action, actionName] : NamesOf(Action{})) {
            if (GetStatus(input, action)) bindings.Execute(input, action);
        }
    }
}

void OculusController::TouchItem::Update(const HandController& controller) {
    touch.EndFrame();
    // Fed even while disabled, as not touched, so that no old touch remains when it is enabled
    // again.
    touch.Set(enable && controller.buttons[ControllerButton::TouchpadTouch].held);
    // The last frame's position is kept because, once the finger has lifted, the new reading no
    // longer tells where it was.
    latestPosition = std::exchange(touchPosition, enable ? controller.touchpad : Vec2(0));
}

bool OculusController::TouchItem::GetTouch(Action action) const {
    return enable && Holds(touch, action);
}

void OculusController::OnStep() {
    touchpad.Update(ActiveController());
    BasicControllerHandler::OnStep();
}

bool OculusController::GetStatus(Input input, Action action) const {
    switch (input) {
        case Input::back: return Holds(ControllerButton::Back, action);
        case Input::trigger: return Holds(ControllerButton::Trigger, action);
        case Input::any:
            return Holds(ControllerButton::Thumbstick, action) || Holds(ControllerButton::Touchpad, action) ||
                   touchpad.GetTouch(action);
        default: return GetDirection(input, action);
    }
}

bool OculusController::GetDirection(Input direction, Action action) const {
    const HandController& controller = ActiveController();
    // A pad click that does not match the turn falls through to the stick and the touch.
    if (enablePadButton && Holds(ControllerButton::Touchpad, action) && IsTurned(controller.aim.rotation, direction))
        return true;
    // A thumbstick click decides alone: if the stick points elsewhere, the touch is not asked.
    if (Holds(ControllerButton::Thumbstick, action)) return Points(controller.thumbstick, direction);
    return touchpad.GetTouch(action) && Points(touchpad.GetTouchPosition(action), direction);
}

void KeyboardController::OnStep() {
    // Stored once per step, as GetStatus is asked many times in it.
    clicked = click.Update(State<orvale::Input>().mouse);
    BasicControllerHandler::OnStep();
}

bool KeyboardController::GetStatus(Input input, Action action) const {
    const auto holds = [action](Key key) { return Holds(State<orvale::Input>().keys[key], action); };
    switch (input) {
        case Input::left: return holds(Key::Left);
        case Input::right: return holds(Key::Right);
        case Input::up: return holds(Key::Up);
        case Input::down: return holds(Key::Down);
        // The click ignores the action, so in its frame it satisfies each of them.
        case Input::trigger: return holds(Key::Space) || clicked;
        case Input::any:
            return std::ranges::any_of(std::array{Key::Enter, Key::Left, Key::Right, Key::Up, Key::Down}, holds);
        case Input::back: return holds(Key::Escape);
    }
    return false;
}

}  // namespace orvale::inline BV::inline Tessaryn
