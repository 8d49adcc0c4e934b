/*
 * Makes a call from the configuration, joins a conference with it and keeps it going. When a call
 * ends by itself, its handler either gives up, for a refused key, or cleans up and starts a short
 * timer, after which Rejoin sets up a new call and joins the stored address. Mute state, volume
 * and capture are held outside the call, so each new one can be given them.
 */
#include "sharing/call/custom_call_app.h"

#include "classroom/room/photon_network_manager.h"
#include "content/cloud/s3_connection.h"
#include "content/logs/text_log_manager.h"
#include "platform/device/volume_streams.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/call/call_options.h"

namespace orvale {
namespace {

constexpr float kRejoinSeconds = 0.1f;

void Append(std::string_view text) {
    Log::Debug("<color=green>WebRTC: {}</color>", text);
}

}  // namespace

Result<> CustomCallApp::SetupCall() {
    Append("Setting up ...");
    // Only a joined call is kept. One that was set up but not joined is replaced below.
    if (callActive) return {};
    pendingRejoin.Stop();
    Result<CallNetwork> network = CreateNetworkConfig();
    if (!network) return network.Failure();

    call = std::make_unique<Call>(Service<MediaThread>(),
                                  CallSettings{std::move(*network), CallOptions::Get().devices, capture});
    Append("Call created!");
    call->ended.Subscribe(*this, [this](const Error& reason) {
        Append(reason.message);
        if (call->RefusedForKey()) return GiveUp(reason);
        ResetCall();
    });
    // A new call knows nothing of the volume set earlier, so it is applied again.
    SetRemoteVolume(remoteVolume);
    return {};
}

Result<> CustomCallApp::Join(std::string address) {
    // Stored before the join is tried, because Rejoin has no other source for the address.
    joinedAddress = std::move(address);
    return InternalJoin();
}

void CustomCallApp::ResetCall() {
    // Has to come before the timer is started, since it stops any pending rejoin.
    CleanupCall();
    TriggerRejoinTimer();
}

// Every new attempt would be refused alike until a sign-in gives the key, so the next one waits for a new join.
void CustomCallApp::GiveUp(const Error& reason) {
    CleanupCall();
    TextLogManager::WriteTextLog(
        fmt::format("[注意　] 通話に参加できません : 通話=[{}] : 理由=[{}]", joinedAddress, reason.message));
}

void CustomCallApp::CleanupCall() {
    pendingRejoin.Stop();
    callActive = false;
    // The old call is already destroyed when the event is raised, and a second clean-up raises
    // nothing.
    if (std::exchange(call, nullptr)) CleanupEvent.Raise();
}

void CustomCallApp::SetMute(bool mute) {
    if (call) call->SetMute(mute);
}

void CustomCallApp::CloseMicrophone() {
    // Also holds for later set-ups, so a rejoin does not open the microphone again.
    capture = Capture::Off;
    if (call) call->CloseMicrophone();
}

void CustomCallApp::SetRemoteVolume(float volume) {
    remoteVolume = volume;
    if (!call) return;
    // The stream's gain is read only here, so a change of the device's level takes effect at the
    // next call of this method. A volume of 0.75 at a gain of 0.5 gives 0.375; a negative volume
    // counts as 0.
    const float gain = std::max(volume, 0.f) * State<VolumeStreams>().Gain(VolumeStream::Call);
    call->SetNewPeerVolume(gain);
    for (const CallPeerId peer : call->Peers()) call->SetVolume(peer, gain);
}

Result<CallNetwork> CustomCallApp::CreateNetworkConfig() {
    const CallOptions& options = CallOptions::Get();
    if (options.signalingUrl.empty()) return Fail("set signaling url is empty");

    const ClassroomSettings& classroom = ClassroomSettings::Get();
    // Only the account's members hold it, so only they meet in the account's call. Nobody signed in has none.
    const S3Connection* cloud = S3Connection::Instance();
    CallNetwork network{
        .signalingUrl = options.signalingUrl,
        .caFile = classroom.roomService.caFile,
        .appId = classroom.appId,
        .classroom = NetworkUtility::IsP2P() ? options.lanClassroom : PhotonNetworkManager::Instance().Room(),
        .key = cloud ? cloud->classroomKey : AccountKey()};
    if (!options.iceServer.url.empty()) network.iceServers.push_back(options.iceServer);
    if (!options.iceServer2.empty()) network.iceServers.push_back({.url = options.iceServer2});
    return network;
}

Result<> CustomCallApp::InternalJoin() {
    if (callActive) return Fail("Join call failed. Call is already/still active");
    if (!call) return {};
    Log::Debug("Try listing on address: {}", joinedAddress);
    // Taken from the manager, because after a rejoin the call is a new one.
    call->SetMute(CallAppManager::Instance()->isMute);
    Result<> joined = call->Join(joinedAddress);
    callActive = static_cast<bool>(joined);
    return joined;
}

void CustomCallApp::TriggerRejoinTimer() {
    Append("CustomCallApp側 : TriggerRejoinTimer");
    Append(fmt::format("Restarting in {} seconds!", FormatFloat(kRejoinSeconds)));
    pendingRejoin = StartRoutine(Rejoin());
}

// The world's clock keeps to real time, but for a driver's speed-up and a long hitch counted as short; neither matters
// to a wait of a tenth of a second.
Routine CustomCallApp::Rejoin() {
    co_await Seconds(kRejoinSeconds);
    // Lets go of its own handle first: SetupCall stops pendingRejoin, which would otherwise be
    // this very routine.
    pendingRejoin = {};
    Result<> result = SetupCall();
    if (result) result = InternalJoin();
    if (!result) Log::Error("{}", result.Failure().message);
}

}  // namespace orvale
