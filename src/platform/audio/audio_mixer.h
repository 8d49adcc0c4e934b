/*
 * Declares the owner of an OpenAL device, its context and the voices that sound through it.
 */
#pragma once

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <map>
#include <span>

#include "platform/audio/audio_output.h"
#include "platform/c_handle.h"

namespace orvale {

// The OpenAL side of AudioOutput. It lives and ends on one thread; where no device opens, it does nothing.
class AudioMixer {
public:
    explicit AudioMixer(AudioDevice kind);
    ~AudioMixer();

    void Start(VoiceId id, const AudioClip& clip, const VoiceSettings& settings);
    void Change(VoiceId id, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void RingOut(VoiceId id);
    void Render(std::span<glm::vec2> frames);

private:
    // Owns its source and buffer by their OpenAL names, so a copy would delete both twice.
    class Voice {
    public:
        explicit Voice(const AudioClip& clip);
        ~Voice();
        Voice(const Voice&) = delete;
        Voice& operator=(const Voice&) = delete;

        void Apply(const VoiceSettings& settings) const;
        ALint State() const;

        // Once set, the voice is erased by the first RemoveRungOut that finds it no longer
        // playing.
        bool ringingOut = false;

    private:
        ALuint buffer = 0;
        ALuint source = 0;
    };

    void RemoveRungOut();

    // Declared before the context so that it is closed after it: a device is to be closed only
    // when its contexts are gone.
    CHandle<ALCdevice, alcCloseDevice> device;
    CHandle<ALCcontext, alcDestroyContext> context;
    std::map<VoiceId, Voice> voices;
};

}  // namespace orvale
