#pragma once

#include <chrono>
#include <optional>

namespace orvale {

// Where a world's time comes from.
class Clock {
public:
    virtual ~Clock() = default;
    // Called once a frame: the seconds since the previous call.
    virtual double Tick() = 0;
};

// Real time, optionally sped up. A long hitch counts as a short one, so that a scenario does not skip ahead.
class SteadyClock : public Clock {
public:
    explicit SteadyClock(double speed = 1) : speed(speed) {}
    double Tick() override;

private:
    double speed;
    std::optional<std::chrono::steady_clock::time_point> previous;
};

// Every frame takes exactly `step` seconds.
class SteppedClock : public Clock {
public:
    double Tick() override { return step; }

    double step = 1.0 / 64;
};

}  // namespace orvale
