#pragma once

#include <string>

#include "runtime/scene/singleton.h"
#include "sharing/call/custom_call_app.h"

namespace orvale {

// Owns the call component, the wanted mute state and the conference's name. A pause of the application ends the call,
// and the room's call is joined again after it. A set-up that fails is logged.
class CallAppManager : public Singleton<CallAppManager> {
public:
    // Joins `RoomName` to listen only.
    void SetupCallApp();
    // Publishes `RoomName` in the room, for those who come later, and joins it with that capture, also when a call
    // with the other is running.
    void MuteSetupCallApp(Capture audio);
    // Lets the microphone go, if the call has it open, and stays in the call.
    void CloseMicrophone();
    void CleanupCallApp();

    // None until a set-up, and after a clean-up.
    CustomCallApp* App() const { return mApp.Get(); }

    std::string RoomName = "abc";
    bool isMute = false;

private:
    void OnStep() override;
    void OnApplicationPause(bool paused) override;

    void SetUpAndJoin(Capture audio);
    Routine WaitReJoine();

    Ref<CustomCallApp> mApp;
    bool cacheIsMute = false;
    Routine resuming;
};

}  // namespace orvale
