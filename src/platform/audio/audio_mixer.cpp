/*
 * Plays each voice as one OpenAL source with a buffer of its own, held in a map by id. The context
 * is current for the constructing thread alone, so all later calls and the destructor must come on
 * that thread. Without a context the map stays empty, and Change, Stop and RingOut find nothing to
 * do. Voices left to ring out are swept up when another sound starts or rings out.
 */
#include "platform/audio/audio_mixer.h"

#include "runtime/core/log.h"

namespace orvale {
namespace {

// Pairs of key and value, ended by 0. Two floats to a frame match the glm::vec2 that Render has
// filled; the two must change together.
constexpr ALCint kCaptureFormat[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     AudioOutput::kCaptureSampleRate,
                                     0};

}  // namespace

AudioMixer::AudioMixer(AudioDevice kind) {
    const bool capturing = kind == AudioDevice::Capture;
    device.reset(capturing ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr));
    if (device) context.reset(alcCreateContext(device.get(), capturing ? kCaptureFormat : nullptr));
    if (context) {
        // The process-wide context would tie the worlds of one process together.
        alcSetThreadContext(context.get());
    } else {
        Log::Info("There is no sound device; sounds play unheard");
    }
}

AudioMixer::~AudioMixer() {
    // Deleting sources and buffers needs the current context, so the voices go before it is unset.
    voices.clear();
    if (context) alcSetThreadContext(nullptr);
}

void AudioMixer::Start(VoiceId id, const AudioClip& clip, const VoiceSettings& settings) {
    if (!context) return;
    RemoveRungOut();
    // The voice is built inside the map, as it can be neither copied nor moved. Its source is new,
    // so Apply also starts it unless the settings say paused.
    voices.try_emplace(id, clip).first->second.Apply(settings);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Warning("OpenAL could not start a sound: {}", alGetString(error));
        voices.erase(id);
        // Deleting a voice that was only half made can raise an error of its own, which the next
        // Start would take for its failure.
        alGetError();
    }
}

void AudioMixer::Change(VoiceId id, const VoiceSettings& settings) {
    if (const auto voice = voices.find(id); voice != voices.end()) voice->second.Apply(settings);
}

void AudioMixer::Stop(VoiceId id) {
    voices.erase(id);
}

void AudioMixer::RingOut(VoiceId id) {
    if (const auto voice = voices.find(id); voice != voices.end()) voice->second.ringingOut = true;
    RemoveRungOut();
}

void AudioMixer::Render(std::span<glm::vec2> frames) {
    // The size counts frames, not floats. With no context the span keeps what the caller put
    // there.
    if (context) alcRenderSamplesSOFT(device.get(), frames.data(), static_cast<ALCsizei>(frames.size()));
}

void AudioMixer::RemoveRungOut() {
    std::erase_if(voices,
                  [](const auto& entry) { return entry.second.ringingOut && entry.second.State() != AL_PLAYING; });
}

AudioMixer::Voice::Voice(const AudioClip& clip) {
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples here, so the clip need not outlive the constructor.
    alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                 static_cast<ALsizei>(clip.Samples().size_bytes()), clip.SampleRate());
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

AudioMixer::Voice::~Voice() {
    // The source goes first, because a buffer still attached to a source cannot be deleted.
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
}

void AudioMixer::Voice::Apply(const VoiceSettings& settings) const {
    // OpenAL's listener stays at the origin, and looks along -z.
    const glm::vec3 position = settings.position.value_or(glm::vec3(0));
    // A sound two metres ahead, at (0, 0, 2), becomes (0, 0, -2) for OpenAL.
    alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
    // Set outright, because by default only mono sounds are placed in space and a stereo clip
    // would ignore its position.
    alSourcei(source, AL_SOURCE_SPATIALIZE_SOFT, settings.position ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, settings.gain);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);

    // Playing a source that has ended, or that plays, would begin it anew.
    const ALint state = State();
    // Pausing a source that has not begun leaves it AL_INITIAL, so a voice started paused begins
    // at the first Apply without the pause.
    if (settings.paused) {
        alSourcePause(source);
    } else if (state == AL_INITIAL || state == AL_PAUSED) {
        alSourcePlay(source);
    }
}

ALint AudioMixer::Voice::State() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace orvale
