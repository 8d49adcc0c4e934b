#include "sharing/call/call_app_manager.h"

#include "classroom/room/custom_properties.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

using namespace PhotonCustomPropertiesConst;

constexpr double kSecondsBeforeResuming = 3;

}  // namespace

void CallAppManager::SetupCallApp() {
    SetUpAndJoin(Capture::Off);
}

void CallAppManager::MuteSetupCallApp(Capture audio) {
    Log::Debug("CallAppManager : MuteSetupCallApp : {}", RoomName);
    PhotonCustomPropertiesManager::Entry(KIND_ROOM, TAG_CALL_ROOM, RoomName);
    // A call's capture is fixed when it is made, so a running call of the other kind makes way for a new one.
    if (mApp && mApp->IsCallActive() && mApp->capture != audio) CleanupCallApp();
    SetUpAndJoin(audio);
}

void CallAppManager::CloseMicrophone() {
    if (mApp) mApp->CloseMicrophone();
}

void CallAppManager::CleanupCallApp() {
    if (!mApp) return;
    // The component lives to the end of the frame, and the next call may begin before that.
    mApp->CleanupCall();
    mApp->Destroy();
    mApp = nullptr;
}

void CallAppManager::OnStep() {
    if (std::exchange(cacheIsMute, isMute) != isMute && mApp) mApp->SetMute(isMute);
}

void CallAppManager::OnApplicationPause(bool paused) {
    Log::Debug("{}", paused ? "一時停止" : "停止解除");
    if (paused) {
        resuming.Stop();
        CleanupCallApp();
    } else {
        resuming = StartRoutine(WaitReJoine());
    }
}

void CallAppManager::SetUpAndJoin(Capture audio) {
    if (!mApp) {
        Log::Debug("nullになってる");
        mApp = GetNode().Add<CustomCallApp>();
    }
    if (!mApp->IsCallActive()) mApp->capture = audio;
    Result<> result = mApp->SetupCall();
    if (result) {
        mApp->SetMute(isMute);
        result = mApp->Join(RoomName);
    }
    if (!result) Log::Error("{}", result.Failure().message);
}

Routine CallAppManager::WaitReJoine() {
    co_await Seconds(kSecondsBeforeResuming);
    const std::optional<std::string> room = PhotonCustomPropertiesManager::RoomProperties().GetText(TAG_CALL_ROOM);
    if (!room) co_return;
    Log::Debug("CallAppManager : {}", *room);
    RoomName = *room;
    SetupCallApp();
}

}  // namespace orvale
