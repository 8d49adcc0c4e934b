#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/call/call_protocol.h"
#include "platform/call/call_settings.h"
#include "platform/call/media_thread.h"
#include "runtime/core/event.h"
#include "runtime/core/result.h"

namespace orvale {

class Conference;
class WebSocket;

// One seat in an audio conference: everyone who joins the same name in the same classroom hears everyone else there.
// Destroying it hangs up, without waiting and without raising anything. A handler may destroy it. Main loop only.
class Call : public Object {
public:
    Call(const MediaThread& thread, CallSettings callSettings);
    ~Call() override;

    // Fails for a second join and for a name of more than 256 characters; any other failure arrives as `ended`.
    Result<> Join(std::string conferenceName);

    // A muted call sends silence.
    void SetMute(bool mute);
    bool Muted() const { return muted; }
    // Lets the microphone go at once. The call goes on as it is, and sends silence as a muted one does; only a new call
    // sends again.
    void CloseMicrophone();

    // 0 is silence and 1 the level as sent; more amplifies. Both are cheap to repeat every frame.
    void SetNewPeerVolume(float volume);
    void SetVolume(CallPeerId peer, float volume);  // nothing happens for a peer that is not connected

    // In the order they connected. Two members that both have capture off do not connect to each other.
    std::vector<CallPeerId> Peers() const;
    // The server refused the join for want of the account's key, so that a new call would be refused alike.
    bool RefusedForKey() const { return refusedForKey; }

    Event<> joined;
    Event<CallPeerId> peerConnected;
    Event<CallPeerId> peerDisconnected;
    // The server could not be reached, refused the join or was lost, or the media could not start. The call is over;
    // to rejoin, make a new one. A lost connection to a single peer is made again without ending the call.
    Event<const Error&> ended;
    // The mix of all peers, at kCallSampleRate, when the speaker is CallDevices::Speaker::Tap.
    Event<std::span<const std::int16_t>> heard;

private:
    friend class Conference;

    struct Peer {
        CallPeerId id;
        float volume;
    };

    void OpenSignaling(std::string conferenceName);
    void Receive(std::string_view text);
    void SendJoin(std::string_view challenge);
    void Send(const CallMessage& message);
    void AddPeer(CallPeerId peer, float volume);
    void RemovePeer(CallPeerId peer);
    void End(const Error& reason);

    MainQueue main;
    CallSettings settings;
    bool muted = false;
    bool refusedForKey = false;
    float newPeerVolume = 1;
    std::vector<Peer> peers;
    std::unique_ptr<OnMediaThread<Conference>> conference;  // none once the call is over
    std::unique_ptr<WebSocket> signaling;
    std::optional<CallMessage> join;  // until the server's challenge comes
};

}  // namespace orvale
