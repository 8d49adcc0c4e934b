#pragma once

#include <chrono>
#include <optional>

namespace orvale {

// The seconds of one frame.
struct ClockStep {
    // What the world's time moves on by.
    double world = 0;
    // What really passed: neither sped up nor cut short.
    double real = 0;
};

// Where a world's time comes from.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once a frame: the time since the previous call.
    virtual ClockStep Tick() = 0;
};

// Real time, optionally sped up. For the world a long hitch counts as a short one, so that a scenario does not skip
// ahead.
class SteadyClock : public Clock {
public:
    explicit SteadyClock(double speed = 1) : speed(speed) {}
    ClockStep Tick() override;

private:
    double speed;
    std::optional<std::chrono::steady_clock::time_point> previous;
};

// Every frame takes exactly `step` seconds of the world's time.
class SteppedClock : public Clock {
public:
    ClockStep Tick() override { return {step, realStep.value_or(step)}; }

    double step = 1.0 / 64;
    // The real time of a frame, where it differs from `step`: after a stall, or with a speed-up.
    std::optional<double> realStep;
};

}  // namespace orvale
