#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/core/geometry.h"

namespace orvale {

// Both edges are set when a press and its release fall into one frame.
struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;

    void Set(bool down) {
        pressed |= down && !held;
        released |= !down && held;
        held = down;
    }
    void EndFrame() { pressed = released = false; }
};

// A ButtonState for each value of an enumeration that ends in Count.
template <class Name>
class Buttons {
public:
    ButtonState& operator[](Name name) { return states[static_cast<std::size_t>(name)]; }
    const ButtonState& operator[](Name name) const { return states[static_cast<std::size_t>(name)]; }

    void EndFrame() {
        for (ButtonState& state : states) state.EndFrame();
    }

private:
    std::array<ButtonState, static_cast<std::size_t>(Name::Count)> states;
};

enum class Key {
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Enter,
    Escape,
    Space,
    Tab,
    Backspace,
    Delete,
    VolumeUp,
    VolumeDown,
    Count
};

enum class ControllerButton { Trigger, Back, Thumbstick, Touchpad, TouchpadTouch, Count };
enum class Hand { Left, Right };

struct HandController {
    bool connected = false;
    // Where it points, in the same space as the head.
    Pose aim;
    Buttons<ControllerButton> buttons;
    Vec2 thumbstick{0};
    Vec2 touchpad{0};
};

// The mouse, which also stands for a finger on a touch screen.
struct Mouse {
    // In pixels from the lower left; none while it is outside the window, or where there is no mouse.
    std::optional<Vec2> position;
    Vec2 motion{0};
    float wheel = 0;
    ButtonState primary;
    ButtonState secondary;
};

enum class HeadsetEvent { Acquired, Lost, Mounted, Unmounted, Recentred };

// What the device reports in this frame, reached as State<Input>(). The device writes it as the frame begins.
struct Input {
    Vec2 screenSize{1280, 720};

    Mouse mouse;
    Buttons<Key> keys;
    // Key presses in order, with repeats, and the text typed in this frame.
    std::vector<Key> keystrokes;
    std::string typedText;
    // Text that an input method is still composing.
    std::string composition;

    // From the centre of the tracking space; none where the head is not tracked.
    std::optional<Pose> head;
    std::optional<Ray> eyeGaze;
    // The attitude of a hand-held screen; none without a gyroscope.
    std::optional<Quat> gyroscope;
    std::array<HandController, 2> controllers;
    Hand mainHand = Hand::Right;
    bool userPresent = true;
    Event<HeadsetEvent> OnHeadset;

    HandController& Controller(Hand hand) { return controllers[static_cast<std::size_t>(hand)]; }
    HandController& MainController() { return Controller(mainHand); }

    void EndFrame();
};

}  // namespace orvale
