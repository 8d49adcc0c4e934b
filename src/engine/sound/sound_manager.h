#pragma once

#include <map>
#include <string>

#include "engine/sound/sound.h"
#include "runtime/core/geometry.h"

namespace orvale::inline BV::inline Tessaryn {

// The sound effects, reached as Common::Instance().SE. Each sound is a child of its node.
//
// A `filename` is the name of one of the loaded scenario's sounds in lower case, without folder and extension; with any
// other, nothing plays. A sound with an id is tracked until it, or another sound of that id, ends.
class SoundManager : public Component {
public:
    using Clips = std::map<std::string, std::shared_ptr<AudioClip>>;

    // By `filename`; of several that go by one, the last counts.
    static Clips InnerClips();

    bool IsPlaying(const std::string& soundId) const { return playing.contains(soundId); }
    Sound* GetSound(const std::string& soundId) const;

    Sound* CreateSound(const std::string& filename, const std::string& soundId);
    // In the head.
    void PlaySound(const std::string& filename, const std::string& soundId);
    // In the room, at that offset from the scene's centre.
    void PlaySound(const std::string& filename, const std::string& soundId, Vec3 offset);

    // Stops every sound.
    void Clear();
    // Stops tracking the sounds, which play on to their end.
    void ClearSound();

private:
    void OnDestroySound(const std::string& soundId) { playing.erase(soundId); }

    std::map<std::string, Ref<Sound>> playing;
};

// The place for background music, which no command plays.
class BGMManager : public Component {};

}  // namespace orvale::inline BV::inline Tessaryn
