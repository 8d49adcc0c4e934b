/*
 * Keeps a playhead for each sound by the world's clock and mirrors the sounds to AudioOutput as
 * voices. Begin adds a sound, each late step refreshes the settings and then moves the playheads,
 * and EndSounds drops the sounds that match, with the voice either cut or left to ring out. A
 * sound without a voice takes the same path, so it lasts just as long.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/device/volume_streams.h"
#include "runtime/graphics/camera.h"
#include "runtime/scene/world.h"

namespace orvale {

template <class Predicate>
void AudioSource::EndSounds(void (AudioOutput::*ending)(VoiceId), Predicate matches) {
    // The predicate runs twice over the sounds, first to end voices and then to erase, so it must
    // give the same answer both times.
    for (const Sound& sound : sounds) {
        if (sound.voice && matches(sound)) (Service<AudioOutput>().*ending)(*sound.voice);
    }
    std::erase_if(sounds, matches);
}

void AudioSource::Play() {
    EndSounds(&AudioOutput::Stop, [](const Sound& sound) { return sound.kind == Kind::OwnClip; });
    Begin(Kind::OwnClip, clip, 1);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    Begin(Kind::OneShot, std::move(shot), volumeScale);
}

void AudioSource::Pause() {
    paused = true;
    UpdateVoices();
}

void AudioSource::Resume() {
    paused = false;
    UpdateVoices();
}

void AudioSource::Stop() {
    EndSounds(&AudioOutput::Stop, [](const Sound&) { return true; });
}

void AudioSource::OnLateStep() {
    UpdateVoices();
    if (IsPlaying() && !World::Current().Paused()) Advance(Time().delta);
}

void AudioSource::Begin(Kind kind, std::shared_ptr<const AudioClip> what, float volumeScale) {
    if (!Shown() || !what || what->FrameCount() == 0) return;
    // Starting a sound lifts the pause of the whole source, so its other paused sounds go on too.
    // An empty or missing clip returns earlier and leaves the pause as it is.
    Resume();
    Sound sound{kind, volumeScale, what->Length()};
    sound.settings = SettingsFor(sound);
    if (auto* output = World::Current().Find<AudioOutput>())
        sound.voice = output->Start(std::move(what), sound.settings);
    sounds.push_back(sound);
}

void AudioSource::Advance(double seconds) {
    for (Sound& sound : sounds) {
        sound.playhead += seconds;
        // Keeps the playhead below the length, so a looping sound is not ended below: in a loop of
        // 2 s, 1.9 + 0.3 gives 0.2. Begin turns away clips with no frames, so the length is not
        // zero.
        if (sound.settings.loop) sound.playhead = std::fmod(sound.playhead, sound.length);
    }
    EndSounds(&AudioOutput::RingOut, [](const Sound& sound) { return sound.playhead >= sound.length; });
}

void AudioSource::UpdateVoices() {
    for (Sound& sound : sounds) {
        const VoiceSettings settings = SettingsFor(sound);
        // Comparing with the settings last sent keeps an unchanged sound from queuing a job every
        // frame.
        if (sound.voice && settings != sound.settings) Service<AudioOutput>().Change(*sound.voice, settings);
        sound.settings = settings;
    }
}

VoiceSettings AudioSource::SettingsFor(const Sound& sound) const {
    // The product is clamped before the media gain is applied: a volume of 0.5 at scale 4 counts
    // as 1, not 2.
    return {
        .gain = std::clamp(volume * sound.volumeScale, 0.0f, 1.0f) * State<VolumeStreams>().Gain(VolumeStream::Media),
        .loop = loop && sound.kind == Kind::OwnClip,
        .paused = paused || World::Current().Paused(),
        .position = PositionAsHeard()};
}

std::optional<glm::vec3> AudioSource::PositionAsHeard() const {
    const Camera* camera = placement == SoundPlacement::Positional ? Camera::Main() : nullptr;
    if (!camera) return std::nullopt;
    const Node& listener = camera->GetNode();
    // Only the camera's place and rotation are undone, not a scale, so distances stay those of the
    // world.
    return glm::inverse(listener.Rotation()) * (GetNode().Position() - listener.Position());
}

}  // namespace orvale
