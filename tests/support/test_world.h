#pragma once

#include <chrono>
#include <functional>

#include "runtime/scene/world.h"

namespace orvale {

// A bare world whose frames the test steps. A frame is 1/64 s unless `clock.step` is changed.
class TestWorld {
public:
    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    // For work on other threads: runs frames until the condition holds; false when the real-time limit passes first.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60));

    SteppedClock clock;
    World world{clock};
};

}  // namespace orvale
