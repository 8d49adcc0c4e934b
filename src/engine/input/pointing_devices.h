#pragma once

#include "engine/input/mouse_click.h"
#include "runtime/physics/collider.h"

namespace orvale::inline BV::inline Tessaryn {

// The main hand's controller, or the other hand's while only that one is connected.
const HandController& ActiveController();

// Something that points for the ControllerPointer.
class DeviceControllerPointer : public Component {
public:
    // Whether it is in use. The other calls are made only while it is.
    virtual bool Enable() const = 0;
    virtual Ray GetRay() const = 0;
    // Whether it clicked in this frame.
    virtual bool Click() const = 0;
    // A ray that starts at the eye cannot be seen as a line.
    virtual bool DrawsLine() const { return true; }
};

// The active controller; its trigger clicks.
class HandControllerPointer final : public DeviceControllerPointer {
public:
    bool Enable() const override;
    Ray GetRay() const override;
    bool Click() const override { return ActiveController().buttons[ControllerButton::Trigger].pressed; }
};

// The mouse, through the main camera. It clicks as its button comes up on what it went down on.
class MouseControllerPointer final : public DeviceControllerPointer {
public:
    bool Enable() const override;
    Ray GetRay() const override;
    bool Click() const override { return clicked; }
    bool DrawsLine() const override { return false; }

private:
    void OnStep() override;
    Collider* Under() const;

    MouseClick click;
    Ref<Collider> pressedOn;
    bool clicked = false;
};

}  // namespace orvale::inline BV::inline Tessaryn
