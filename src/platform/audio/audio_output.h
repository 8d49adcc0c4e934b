#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/device/background_jobs.h"

namespace orvale {

class AudioMixer;

enum class AudioDevice {
    // The desktop's, or silence where there is none.
    Speakers,
    // Mixes only when AudioOutput::Capture asks.
    Capture,
};

enum class VoiceId : std::uint64_t {};

struct VoiceSettings {
    float gain = 1;
    bool loop = false;
    bool paused = false;
    // In the listener's own space; none for a sound in the head.
    std::optional<glm::vec3> position;

    bool operator==(const VoiceSettings&) const = default;
};

// Where sounds are mixed; AudioSource is the way to play one. All work is done on a thread of its own, which opens the
// device for the first sound, so no frame waits for it. Nothing is reported back: time is kept by the world's clock.
class AudioOutput {
public:
    static constexpr int kCaptureSampleRate = 48000;

    explicit AudioOutput(AudioDevice device = AudioDevice::Speakers);
    ~AudioOutput();

    // Every voice is to be ended by Stop or RingOut.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings);
    void Change(VoiceId voice, VoiceSettings settings);
    void Stop(VoiceId voice);
    // Lets the voice play to its end, which the device reaches a little after the clock.
    void RingOut(VoiceId voice);

    // The next stretch of the mix, as left and right samples. For AudioDevice::Capture; it blocks.
    std::vector<glm::vec2> Capture(int frameCount);

private:
    AudioDevice device;
    std::uint64_t voicesStarted = 0;
    // Touched by `thread` alone.
    std::unique_ptr<AudioMixer> mixer;
    BackgroundJobs thread{MainQueue(), 1};
};

}  // namespace orvale
