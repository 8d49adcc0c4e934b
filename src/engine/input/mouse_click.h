#pragma once

#include <optional>

#include "runtime/input/input.h"

namespace orvale::inline BV::inline Tessaryn {

// Tells a click from a drag that turns the view.
class MouseClick {
public:
    // In pixels, between the press and the release.
    static constexpr float kMostTravel = 12;

    // Once a frame. True in the frame in which the button comes up close to where it went down.
    bool Update(const Mouse& mouse) {
        if (mouse.primary.pressed) {
            pressedAt = mouse.position;
            travel = 0;
        } else {
            travel += glm::length(mouse.motion);
        }
        const bool still =
            pressedAt && mouse.position && std::max(travel, glm::distance(*pressedAt, *mouse.position)) <= kMostTravel;
        if (!still || !mouse.primary.held) pressedAt.reset();
        return still && mouse.primary.released;
    }

private:
    std::optional<Vec2> pressedAt;
    float travel = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn
