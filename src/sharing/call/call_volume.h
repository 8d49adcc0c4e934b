#pragma once

#include <optional>

#include "platform/device/volume_streams.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Keeps the device's two volume streams at one level, that of the one changed last, and derives the volume of the
// other voices in a call from it.
class VolumeChange {
public:
    // At the top of a stream's range.
    static constexpr float maxVolume = 1.5f;

    static VolumeChange& Get() { return State<VolumeChange>(); }

    // Once a frame.
    void VolumeListener();
    // Hands `volume` to the call component, when there is one.
    void Apply() const;

    // It stays as it is until a stream has been seen to change.
    float volume = 1;

private:
    std::optional<VolumeStream> driver;
    // Beginning at 0, a media stream that is not silent drives from the first frame.
    int beforeMusicVol = 0;
    std::optional<int> beforeCallVol;
};

// Runs VolumeChange, and lets the volume keys step the call stream during a call and the media stream outside one.
class VolumeListener : public Singleton<VolumeListener> {
private:
    void OnStep() override;
};

// Button targets that set the remote volume directly, until the listener's next step.
namespace VolumeTest {

void PlusVolume();
void MinusVolume();
void MaxVolume();
void MinVolume();

}  // namespace VolumeTest

}  // namespace orvale
