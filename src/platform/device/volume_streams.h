#pragma once

#include <algorithm>
#include <array>

namespace orvale {

enum class VolumeStream { Media, Call };

// The device's two volume controls. They scale what Orvale plays and leave the desktop's mixer alone; whatever makes
// sound multiplies by the gain of its stream. Reached as `State<VolumeStreams>()`.
class VolumeStreams {
public:
    static constexpr int kMaxLevel = 15;

    int Level(VolumeStream stream) const { return levels[static_cast<int>(stream)]; }
    // Held to the range from 0 to kMaxLevel.
    void SetLevel(VolumeStream stream, int level) {
        levels[static_cast<int>(stream)] = std::clamp(level, 0, kMaxLevel);
    }

    // The amplitude, 0 to 1. The square makes the steps sound about even.
    float Gain(VolumeStream stream) const {
        const float share = static_cast<float>(Level(stream)) / kMaxLevel;
        return share * share;
    }

private:
    std::array<int, 2> levels{kMaxLevel, kMaxLevel};
};

}  // namespace orvale
