#pragma once

#include <optional>

#include "runtime/physics/raycast.h"

namespace orvale {

// A probe as thin as the line of sight. It touches one collider at a time, and none that is hidden behind another.
// Panels, dimmed controls and the hit areas of a scenario, which have a gaze pointer of their own, do not count.
class GazeProbe {
public:
    // Reports a change: first the exit, also from a collider that has gone, then the entry.
    void Update(const std::optional<RayHit>& seen);

    Event<Collider&> OnEnter;
    Event<> OnExit;

private:
    Ref<Collider> touched;
};

}  // namespace orvale
