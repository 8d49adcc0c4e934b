/*
 * Each step first lets the volume keys move one stream, then compares both streams with the levels
 * read at the end of the last step. The stream that changed becomes the driver: its level is
 * copied to both, turned into the remote volume and handed to the call component. The test
 * functions set that same volume directly.
 */
#include "sharing/call/call_volume.h"

#include "runtime/input/input.h"
#include "sharing/call/call_app_manager.h"

namespace orvale {
namespace {

constexpr float kTestStep = 0.1f;

CustomCallApp* CallComponent() {
    return CallAppManager::Instance() ? CallAppManager::Instance()->App() : nullptr;
}

void FollowVolumeKeys() {
    const Buttons<Key>& keys = State<Input>().keys;
    // Both keys pressed in the same step cancel out: 1 - 1 = 0.
    const int step = int{keys[Key::VolumeUp].pressed} - int{keys[Key::VolumeDown].pressed};
    const bool inCall = CallComponent() && CallComponent()->IsCallActive();
    const VolumeStream stream = inCall ? VolumeStream::Call : VolumeStream::Media;
    VolumeStreams& streams = State<VolumeStreams>();
    streams.SetLevel(stream, streams.Level(stream) + step);
}

void SetTestVolume(float volume) {
    VolumeChange::Get().volume = volume;
    VolumeChange::Get().Apply();
}

void StepTestVolume(float step, float stop) {
    const float volume = VolumeChange::Get().volume;
    SetTestVolume(volume == stop ? stop : volume + step);
}

}  // namespace

void VolumeChange::VolumeListener() {
    VolumeStreams& streams = State<VolumeStreams>();
    const int musicVol = streams.Level(VolumeStream::Media);
    const int callVol = streams.Level(VolumeStream::Call);
    if (musicVol != beforeMusicVol) driver = VolumeStream::Media;
    // Tested second, so the call stream wins when both have changed. On the first run there is no
    // earlier call level, and the current one counts as unchanged.
    if (callVol != beforeCallVol.value_or(callVol)) driver = VolumeStream::Call;

    // The driver is kept between steps, so once there is one the volume is worked out anew each
    // time. Half the top level gives 1.5 * 0.5 = 0.75.
    if (driver) {
        const int level = streams.Level(*driver);
        streams.SetLevel(VolumeStream::Media, level);
        streams.SetLevel(VolumeStream::Call, level);
        volume = maxVolume * static_cast<float>(level) / VolumeStreams::kMaxLevel;
    }
    // Read anew, so that following is not taken for a change by the user, and does not undo the next one.
    beforeMusicVol = streams.Level(VolumeStream::Media);
    beforeCallVol = streams.Level(VolumeStream::Call);
    // Done even without a change, so a call component made since the last step gets the volume
    // too.
    Apply();
}

void VolumeChange::Apply() const {
    if (CustomCallApp* component = CallComponent()) component->SetRemoteVolume(volume);
}

void VolumeListener::OnStep() {
    FollowVolumeKeys();
    VolumeChange::Get().VolumeListener();
}

void VolumeTest::PlusVolume() {
    StepTestVolume(kTestStep, 1);
}

void VolumeTest::MinusVolume() {
    StepTestVolume(-kTestStep, 0);
}

void VolumeTest::MaxVolume() {
    SetTestVolume(1);
}

void VolumeTest::MinVolume() {
    SetTestVolume(0);
}

}  // namespace orvale
