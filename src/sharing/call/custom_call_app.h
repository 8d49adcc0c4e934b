#pragma once

#include <memory>
#include <string>

#include "platform/call/call.h"
#include "runtime/scene/component.h"

namespace orvale {

// The call component: makes a call, joins a conference with it, and does both again whenever the call ends by itself,
// but for a refusal for want of the account's key, which waits for the next join.
class CustomCallApp : public Component {
public:
    // During a running call it keeps that call. It fails when no signaling server is configured.
    Result<> SetupCall();
    // Fails for an address that is too long. A running call stays where it is.
    Result<> Join(std::string address);
    // Ends the call, and joins again shortly.
    void ResetCall();
    // Ends the call for good.
    void CleanupCall();

    // From the join until the clean-up.
    bool IsCallActive() const { return callActive; }
    // None before the set-up and after the clean-up.
    Call* CurrentCall() const { return call.get(); }

    // Lets the microphone go and stays in the call, in which the others are heard on without a break.
    void CloseMicrophone();
    // Without a call, muting reaches nothing and the state is muted.
    void SetMute(bool mute);
    bool IsMute() const { return !call || call->Muted(); }
    // For every peer, present and to come. The device's call stream scales it.
    void SetRemoteVolume(float volume);
    float RemoteVolume() const { return remoteVolume; }

    // For the next set-up.
    Capture capture = Capture::Off;
    Event<> CleanupEvent;

private:
    void OnDestroy() override { CleanupCall(); }

    static Result<CallNetwork> CreateNetworkConfig();
    Result<> InternalJoin();
    void GiveUp(const Error& reason);
    void TriggerRejoinTimer();
    Routine Rejoin();

    std::unique_ptr<Call> call;
    bool callActive = false;
    std::string joinedAddress;
    float remoteVolume = 1;
    Routine pendingRejoin;
};

}  // namespace orvale
