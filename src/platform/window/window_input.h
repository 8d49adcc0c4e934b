#pragma once

#include <SDL.h>

#include "platform/c_handle.h"
#include "runtime/input/input.h"

namespace orvale {

// Turns SDL's events into the frame's Input.
class WindowInput {
public:
    explicit WindowInput(SDL_Window& window);

    // Before the frame's events.
    void BeginFrame(Input& input);
    void Handle(const SDL_Event& event, Input& input);

private:
    void OfferTextInput(Input& input);
    Vec2 ToPixels(int x, int y, const Input& input) const;
    void Turn(const SDL_SensorEvent& reading, Input& input);

    SDL_Window& window;
    Vec2 pixelsPerPoint{1};
    CHandle<SDL_Sensor, SDL_SensorClose> gyroscope;
    std::optional<Uint32> lastReading;
};

}  // namespace orvale
