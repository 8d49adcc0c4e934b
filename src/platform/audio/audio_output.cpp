/*
 * Hands each request to a single worker thread as a job, so that the mixer is made, used and
 * destroyed there. Callers wait only in Capture.
 */
#include "platform/audio/audio_output.h"

#include <future>

#include "platform/audio/audio_mixer.h"

namespace orvale {

AudioOutput::AudioOutput(AudioDevice device) : device(device) {}

AudioOutput::~AudioOutput() {
    // The mixer has to end on the thread where its context is current, so it is not left to the
    // member's own destruction.
    thread.Enqueue([this] { mixer.reset(); });
}

VoiceId AudioOutput::Start(std::shared_ptr<const AudioClip> clip, VoiceSettings settings) {
    // The id is given out before the job runs, and the first is 1.
    const VoiceId voice{++voicesStarted};
    thread.Enqueue([this, voice, clip = std::move(clip), settings] {
        if (!mixer) mixer = std::make_unique<AudioMixer>(device);
        mixer->Start(voice, *clip, settings);
    });
    return voice;
}

void AudioOutput::Change(VoiceId voice, VoiceSettings settings) {
    // A voice's id comes from Start, whose job was queued earlier and made the mixer, so it is not
    // null here.
    thread.Enqueue([this, voice, settings] { mixer->Change(voice, settings); });
}

void AudioOutput::Stop(VoiceId voice) {
    thread.Enqueue([this, voice] { mixer->Stop(voice); });
}

void AudioOutput::RingOut(VoiceId voice) {
    thread.Enqueue([this, voice] { mixer->RingOut(voice); });
}

std::vector<glm::vec2> AudioOutput::Capture(int frameCount) {
    ORVALE_ASSERT(device == AudioDevice::Capture);
    const auto rendered = std::make_shared<std::promise<std::vector<glm::vec2>>>();
    auto mix = rendered->get_future();
    thread.Enqueue([this, frameCount, rendered] {
        // Zeros are silence, which is the result as long as no sound has been started.
        std::vector<glm::vec2> frames(frameCount, glm::vec2(0));
        if (mixer) mixer->Render(frames);
        rendered->set_value(std::move(frames));
    });
    return mix.get();
}

}  // namespace orvale
