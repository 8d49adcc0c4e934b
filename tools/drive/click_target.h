#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "runtime/physics/collider.h"

namespace orvale {

// Something that a script can click: a control, or any other hit area.
struct ClickTarget {
    Ref<Collider> collider;
    // Where to aim, in the coordinates of the collider's node.
    Vec3 localPoint;

    Vec3 Point() const { return collider->GetNode().ToWorld(localPoint); }
    bool OnScreenCanvas() const { return collider->GetNode().GetSpace() == Space::Screen; }

    // Where the display shows it now, in pixels from the lower left; none when it is out of view.
    std::optional<Vec2> Pixel() const;
    // What a pointer aimed at it would meet first, whichever way the head is turned; none for nothing.
    Collider* FirstInTheWay() const;
};

// The shown and usable ones, the likeliest first: controls with that label, nodes of that name with a collider on them
// or just below them, and hit areas that lie under a text with those words.
std::vector<ClickTarget> FindClickTargets(std::string_view wanted);

// What the mouse would rest on there; none for nothing.
Collider* ColliderAtPixel(Vec2 pixel);

}  // namespace orvale
