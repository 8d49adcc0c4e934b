/*
 * Measures the real time between ticks, zero at the first; the cap comes before the speed, so a
 * one-second hitch at speed 2 moves the world by 2/3.
 */
#include "runtime/scene/clock.h"

#include <algorithm>

namespace orvale {

ClockStep SteadyClock::Tick() {
    constexpr double kLongestFrame = 1.0 / 3;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double> elapsed = now - previous.value_or(now);
    previous = now;
    return {std::min(elapsed.count(), kLongestFrame) * speed, elapsed.count()};
}

}  // namespace orvale
