#include "engine/sound/tick.h"

#include <cmath>
#include <numbers>

namespace orvale::inline BV::inline Tessaryn {

std::shared_ptr<AudioClip> MakeTick() {
    constexpr int kSampleRate = 16000;
    constexpr float kPitch = 880;
    constexpr float kLoudness = 0.12f;
    constexpr float kDecayPerSecond = 70;
    std::vector<float> samples(kSampleRate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        samples[i] =
            kLoudness * std::exp(-kDecayPerSecond * time) * std::sin(2 * std::numbers::pi_v<float> * kPitch * time);
    }
    return AudioClip::FromSamples(samples, 1, kSampleRate);
}

}  // namespace orvale::inline BV::inline Tessaryn
