/*
 * Steps a world by a number of frames, by simulated seconds, or until a condition holds.
 */
#include "tests/support/test_world.h"

#include <cmath>

namespace orvale {

void TestWorld::RunFrames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame();
}

void TestWorld::RunSeconds(double seconds) {
    // Rounds up so that the full time passes: 0.1 s at 1/64 s a frame is 6.4, hence 7 frames.
    RunFrames(static_cast<int>(std::ceil(seconds / clock.step)));
}

bool TestWorld::RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    world.MakeCurrent();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.Queue().WaitForWork(std::chrono::milliseconds(1));
        world.RunFrame();
    }
    return true;
}

}  // namespace orvale
