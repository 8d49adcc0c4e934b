#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "runtime/scene/component.h"

namespace orvale {

enum class SoundPlacement {
    InHead,
    // At the node, as the main camera hears it: at full volume within a metre, at half of it at two.
    Positional,
};

// Plays clips. A sound lasts its length by the world's clock, whether or not there is a sound device or an AudioOutput.
// A source that is hidden stops, and starts nothing.
class AudioSource : public Component {
public:
    explicit AudioSource(std::shared_ptr<const AudioClip> clip = nullptr) : clip(std::move(clip)) {}

    // Plays `clip` from its beginning, in place of the previous playing of it.
    void Play();
    // Plays once, over whatever else is sounding.
    void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1);
    // These three apply to one-shots too.
    void Pause();
    void Resume();
    void Stop();

    // False while paused.
    bool IsPlaying() const { return !sounds.empty() && !paused; }

    std::shared_ptr<const AudioClip> clip;
    // Changes to these are heard from the end of the frame.
    float volume = 1;
    bool loop = false;
    SoundPlacement placement = SoundPlacement::InHead;

private:
    enum class Kind { OwnClip, OneShot };

    struct Sound {
        Kind kind;
        float volumeScale;
        double length;
        double playhead = 0;
        VoiceSettings settings;
        std::optional<VoiceId> voice;
    };

    void OnLateStep() override;
    void OnHidden(HideReason) override { Stop(); }
    void OnApplicationPause(bool) override { UpdateVoices(); }

    void Begin(Kind kind, std::shared_ptr<const AudioClip> what, float volumeScale);
    void Advance(double seconds);
    void UpdateVoices();
    VoiceSettings SettingsFor(const Sound& sound) const;
    std::optional<glm::vec3> PositionAsHeard() const;
    template <class Predicate>
    void EndSounds(void (AudioOutput::*ending)(VoiceId), Predicate matches);

    std::vector<Sound> sounds;
    bool paused = false;
};

}  // namespace orvale
