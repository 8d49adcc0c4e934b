#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"

namespace orvale {

// Something that a pointer or a gaze can operate. It gives its node a collider the size of its rectangle.
// runtime/ui/widgets.h builds the themed ones.
class Control : public Component {
public:
    // A control that is not interactable is dimmed and ignores everything.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    // From pointers. Several may rest on one control, so each enter is paired with a leave.
    void PointerEntered() { ++pointers; }
    void PointerLeft() { --pointers; }
    bool Hovered() const { return pointers > 0; }
    // Points are in the world. A release follows every press, wherever the pointer has gone by then.
    virtual void Press(Vec3 point);
    virtual void Drag(Vec3 /*point*/) {}
    virtual void Release() { pressed = false; }
    void Click();

    // Shows how far a gaze has come towards clicking, from 0 to 1. Whoever sets it sets it back.
    void SetDwell(float fraction);

    Event<> OnClick;

    // The image that shows hover, press and dwell, and its colour at rest; a control may have none.
    Ref<Image> face;
    Color faceColor = kWhite;
    Ref<Text> label;

protected:
    void OnCreate() override;
    void OnPaint(Painter& painter) override;
    // What a click means to this kind of control; OnClick follows.
    virtual void Activate() {}

    bool Pressed() const { return pressed; }

private:
    Ref<Image> dwellBar;
    bool interactable = true;
    bool pressed = false;
    int pointers = 0;
};

class Button : public Control {
public:
    Ref<Image> icon;
};

class Toggle : public Control {
public:
    bool IsOn() const { return on; }
    // Raises OnChanged when that is a change.
    void SetOn(bool value);
    void SetOnSilently(bool value);

    Event<bool> OnChanged;
    // Active exactly while the toggle is on.
    Ref<Node> mark;

protected:
    void Activate() override { SetOn(!on); }

private:
    bool on = false;
};

// A value between two ends, set by pressing or dragging along the node's width.
class Slider : public Control {
public:
    float Value() const { return value; }
    // Raises OnChanged when that is a change.
    void SetValue(float wanted);
    void SetValueSilently(float wanted);
    void SetRange(float from, float to);
    bool Dragging() const { return Pressed(); }

    void Press(Vec3 point) override;
    void Drag(Vec3 point) override;
    void Release() override;

    Event<float> OnChanged;
    Event<> OnDragBegun;
    Event<> OnDragEnded;

    bool wholeNumbers = false;
    // The fill spans its parent up to the value; the handle is anchored at the value.
    Ref<Node> fill;
    Ref<Node> handle;

private:
    float minimum = 0;
    float maximum = 1;
    float value = 0;
};

}  // namespace orvale
