#pragma once

#include "engine/input/mouse_click.h"
#include "engine/plot/basic_controller_input.h"
#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// Polls a device in every frame, and runs those of the current plot's bindings whose condition holds.
class BasicControllerHandler : public Component {
public:
    using Input = Enums::BasicController::Input;
    using Action = Enums::BasicController::Action;

    virtual bool GetStatus(Input input, Action action) const = 0;

protected:
    void OnStep() override;
};

// The headset's active controller.
class OculusController final : public BasicControllerHandler {
public:
    // How far from the centre a position must lie to be a direction, and how far from the diagonal.
    static constexpr float Threshold = 0.5f;
    static constexpr float Difference = 0.1f;

    // The touchpad's touch sensor.
    struct TouchItem {
        void Update(const HandController& controller);
        bool GetTouch(Action action) const;
        // For `up`, where the finger last was.
        Vec2 GetTouchPosition(Action action) const { return action == Action::up ? latestPosition : touchPosition; }

        bool enable = true;
        ButtonState touch;
        Vec2 touchPosition{0};
        Vec2 latestPosition{0};
    };

    bool GetStatus(Input input, Action action) const override;

    // Lets a touchpad click count as the direction in which the controller is turned.
    bool enablePadButton = true;
    TouchItem touchpad;

private:
    void OnStep() override;
    bool GetDirection(Input direction, Action action) const;
};

// A window's stand-in for the controller. The arrow keys are the directions, and they and Enter are `any`; Escape is
// `back`; Space is the trigger, which a mouse click also pulls for one frame.
class KeyboardController final : public BasicControllerHandler {
public:
    bool GetStatus(Input input, Action action) const override;

private:
    void OnStep() override;

    MouseClick click;
    bool clicked = false;
};

}  // namespace orvale::inline BV::inline Tessaryn
