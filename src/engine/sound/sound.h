#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "runtime/core/event.h"

namespace orvale::inline BV::inline Tessaryn {

// One playing of a clip. It starts by its first step at the latest, and destroys its node at the clip's end.
class Sound : public Component {
public:
    explicit Sound(AudioSource& source) : source(source) {}

    AudioSource& Source() const { return source; }

    // Empty for a sound that nothing waits for.
    std::string soundId;
    // A plot flag that pauses the sound while it is set; empty for none.
    std::string pauseFlag;
    Event<const std::string&> OnDestroyEvent;

private:
    void OnStart() override;
    void OnStep() override;
    void OnDestroy() override { OnDestroyEvent.Raise(soundId); }

    void FollowPauseFlag();

    // On the same node.
    AudioSource& source;
    bool paused = false;
};

}  // namespace orvale::inline BV::inline Tessaryn
