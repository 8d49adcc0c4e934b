/*
 * Translates SDL events into the fields of Input, in pixels with the origin at the bottom left.
 * BeginFrame has to run before the frame's events, because it measures the screen size and the
 * scale that Handle uses for the mouse. It also switches SDL's text input on and off with the
 * focused InputField. Motion, wheel, text and rotation accumulate over the events, while positions
 * and compositions are replaced.
 */
#include "platform/window/window_input.h"

#include <algorithm>

#include "runtime/ui/input_field.h"

namespace orvale {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_VOLUMEUP: return Key::VolumeUp;
        case SDLK_VOLUMEDOWN: return Key::VolumeDown;
        default: return std::nullopt;
    }
}

void HandleKey(const SDL_KeyboardEvent& event, Input& input) {
    const bool down = event.state == SDL_PRESSED;
    // Pasting joins the typed text, so a field receives it as if it had been typed. V has no Key
    // of its own and leaves no keystroke.
    if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL))
        input.typedText += CHandle<char, SDL_free>(SDL_GetClipboardText()).get();

    const std::optional<Key> key = KeyOf(event.keysym.sym);
    // While it composes, the keys are the input method's.
    if (!key || (down && !input.composition.empty())) return;
    input.keys[*key].Set(down);
    // Repeats of a held key arrive as further key-down events, and each adds a keystroke.
    if (down) input.keystrokes.push_back(*key);
}

// Null when the sensor subsystem does not start, no gyroscope is listed or the first one does not
// open. The window works without it.
SDL_Sensor* OpenGyroscope() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) return SDL_SensorOpen(i);
    }
    return nullptr;
}

}  // namespace

WindowInput::WindowInput(SDL_Window& window) : window(window), gyroscope(OpenGyroscope()) {}

void WindowInput::BeginFrame(Input& input) {
    glm::ivec2 points;
    glm::ivec2 pixels;
    SDL_GetWindowSize(&window, &points.x, &points.y);
    SDL_GL_GetDrawableSize(&window, &pixels.x, &pixels.y);
    // At least one pixel and one point, so that the division below never meets zero. A window of
    // 1280 by 720 points drawn at 2560 by 1440 pixels has 2 pixels per point.
    input.screenSize = glm::max(pixels, 1);
    pixelsPerPoint = input.screenSize / Vec2(glm::max(points, 1));
    // Set before the first reading arrives, so that an empty value means that there is no
    // gyroscope.
    if (gyroscope && !input.gyroscope) input.gyroscope = kNoRotation;
    OfferTextInput(input);
}

void WindowInput::OfferTextInput(Input& input) {
    const bool wanted = InputField::Focused() != nullptr;
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    // A composition left over from the previous state would make HandleKey drop key presses.
    input.composition.clear();
    if (!wanted) return SDL_StopTextInput();

    // The input method's candidates open where the field was clicked.
    SDL_Rect place{0, 0, 1, 24};
    SDL_GetMouseState(&place.x, &place.y);
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void WindowInput::Handle(const SDL_Event& event, Input& input) {
    Mouse& mouse = input.mouse;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            mouse.position = ToPixels(event.motion.x, event.motion.y, input);
            // SDL's y grows downwards, so it is negated here; ToPixels flips positions likewise.
            mouse.motion += Vec2(event.motion.xrel, -event.motion.yrel) * pixelsPerPoint;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse.position = ToPixels(event.button.x, event.button.y, input);
            if (event.button.button == SDL_BUTTON_LEFT) mouse.primary.Set(event.button.state == SDL_PRESSED);
            if (event.button.button == SDL_BUTTON_RIGHT) mouse.secondary.Set(event.button.state == SDL_PRESSED);
            break;
        case SDL_MOUSEWHEEL: mouse.wheel += event.wheel.preciseY; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouse.position.reset();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key, input); break;
        case SDL_TEXTINPUT:
            input.typedText += event.text.text;
            input.composition.clear();
            break;
        case SDL_TEXTEDITING: input.composition = event.edit.text; break;
        case SDL_TEXTEDITING_EXT: input.composition = CHandle<char, SDL_free>(event.editExt.text).get(); break;
        case SDL_SENSORUPDATE: Turn(event.sensor, input); break;
        default: break;
    }
}

Vec2 WindowInput::ToPixels(int x, int y, const Input& input) const {
    // The half aims at the middle of the point. At 2 pixels per point on a screen 1440 high, the
    // event (0, 0) becomes (1, 1439).
    const Vec2 fromTopLeft = (Vec2(x, y) + 0.5f) * pixelsPerPoint;
    return {fromTopLeft.x, input.screenSize.y - fromTopLeft.y};
}

// A reading is in radians a second about the screen's own axes, with z towards the viewer.
void WindowInput::Turn(const SDL_SensorEvent& reading, Input& input) {
    constexpr float kLongestGap = 0.1f;
    // The first reading has no predecessor and counts for 0 seconds. Readings 20 ms apart at 1
    // radian a second turn by 0.02; after a pause of 5 seconds just 0.1 seconds count, so the view
    // does not leap.
    const float seconds = std::min((reading.timestamp - lastReading.value_or(reading.timestamp)) / 1000.f, kLongestGap);
    lastReading = reading.timestamp;
    // Negating x and y but not z is what mirroring the z axis does to a rotation.
    const Quat turn(Vec3(-reading.data[0], -reading.data[1], reading.data[2]) * seconds);
    // Multiplying on the right applies the turn about the device's own, already turned axes.
    // Normalising keeps rounding errors from building up.
    input.gyroscope = glm::normalize(input.gyroscope.value_or(kNoRotation) * turn);
}

}  // namespace orvale
