#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/call/call.h"
#include "platform/call/call_audio.h"
#include "platform/call/peer_link.h"
#include "runtime/core/repeat_summary.h"

namespace orvale {

// The half of a Call that lives on the media thread: its devices, and a link to each member that it exchanges sound
// with.
class Conference {
public:
    Conference(MainQueue mainQueue, MainQueue work, Ref<Call> owner, CallSettings callSettings);

    void Receive(const CallMessage& message);
    void SetMute(bool mute);
    void CloseMicrophone();
    void SetNewPeerVolume(float volume) { newPeerVolume = volume; }
    void SetVolume(CallPeerId peer, float volume);

private:
    Result<> OpenDevices();
    void OfferTo(CallPeerId peer, unsigned patienceFactor = 1);
    void AnswerTo(CallPeerId peer, const std::string& offer);
    void AcceptFrom(CallPeerId peer, const std::string& answer);
    PeerLink& NewLink(CallPeerId peer);
    PeerLink* FindLink(CallPeerId peer) const;
    void LinkConnected(CallPeerId peer);
    void LinkFailed(CallPeerId peer, const Error& error);
    void Drop(CallPeerId peer);
    void Send(CallMessage message) const;
    void Tell(std::function<void(Call&)> news) const;

    MainQueue main;
    Ref<Call> call;
    CallSettings settings;
    PipelineContext context;
    float newPeerVolume = 1;
    CallPeerId self = 0;               // this member's number, once seated
    std::unique_ptr<CallAudio> audio;  // none when the media could not start
    std::map<CallPeerId, std::unique_ptr<PeerLink>> links;
    // Of each peer that offered, the name that it gave the media section, which its connection knows it by.
    std::map<CallPeerId, std::string> peerMediaNames;
    // Of each peer, the offers in a row that got no answer.
    std::map<CallPeerId, unsigned> unanswered;
    // A peer can send too many candidates on every link that it makes.
    RepeatSummary candidatesLeftOut;
};

}  // namespace orvale
