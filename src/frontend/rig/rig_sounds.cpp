/*
 * Computes the two gauge sounds as mono clips of a fading sine, so that no sound files are needed.
 */
#include "frontend/rig/rig_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvale {
namespace {

struct StruckTone {
    float hertz;
    float loudness;
    float secondsToFade;
    float seconds;
};

std::shared_ptr<const AudioClip> Synthesise(const StruckTone& tone) {
    constexpr int kSampleRate = 16000;
    constexpr float kAttackSeconds = 0.002f;
    std::vector<float> samples(static_cast<std::size_t>(tone.seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        // The volume climbs over the first 2 ms, 32 samples, because a sudden start would be heard
        // as a click.
        const float envelope = std::min(time / kAttackSeconds, 1.f) * std::exp(-time / tone.secondsToFade);
        samples[i] = tone.loudness * envelope * std::sin(2 * std::numbers::pi_v<float> * tone.hertz * time);
    }
    return AudioClip::FromSamples(samples, 1, kSampleRate);
}

}  // namespace

std::shared_ptr<const AudioClip> CountSound() {
    // After 60 ms, five times the fade, under 1% is left. The rest of the 0.25 s is the pause.
    return Synthesise({.hertz = 880, .loudness = 0.12f, .secondsToFade = 0.012f, .seconds = 0.25f});
}

std::shared_ptr<const AudioClip> DecisionSound() {
    return Synthesise({.hertz = 1320, .loudness = 0.25f, .secondsToFade = 0.04f, .seconds = 0.25f});
}

}  // namespace orvale
