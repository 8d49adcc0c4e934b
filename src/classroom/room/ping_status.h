#pragma once

#include <array>

#include "engine/settings/constants.h"
#include "runtime/scene/singleton.h"

namespace orvale::inline Brookvane::inline Network {

// Turns the room service's ping into a quality mode, once a second, and reports both to the trainer.
class PingStatus : public Singleton<PingStatus> {
public:
    // One sampling step, with the present ping or a given one. Milliseconds; 0 is no measurement.
    void UpdatePindAvarage();
    void Sample(int ping);
    // Also stores its answer in `mode`.
    Constants::QualityMode selectMode(double averagePing);
    void setMemory() const;

    // An average above this many milliseconds is Low.
    int NOMAL_MODE = kDefaultThreshold;
    // Seconds between samples.
    float betweenTime = kDefaultInterval;

    // High until the first sample.
    Constants::QualityMode mode = Constants::QualityMode::High;
    // Of the last ten samples, in milliseconds, to three decimals.
    double average = 0;
    // Whether the samples choose the mode.
    bool fromControlAutoFlg = true;
    // The next sample copies the mode into the settings.
    bool changeFirstTime = false;

private:
    static constexpr int kDefaultThreshold = 100;
    static constexpr float kDefaultInterval = 1;

    void OnStart() override { StartRoutine(PingAverage()); }
    Routine PingAverage();
    void Record(int ping);
    void ApplyToSettings();

    std::array<int, 10> pingList{};
    std::size_t next = 0;
};

}  // namespace orvale::inline Brookvane::inline Network
