/*
 * Runs the main-loop side of a call. Join opens the signaling socket, the server's challenge is
 * answered once with the signed join, and messages other than a challenge or refusal are posted to
 * the Conference on the media thread. Mute and volumes are remembered here, so a repeated value
 * posts nothing. A refusal, a closed socket or a failed signing leads to End, which drops the
 * conference and the socket before it raises the event.
 */
#include "platform/call/call.h"

#include <algorithm>

#include "platform/call/conference.h"
#include "platform/rooms/web_socket.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr float kLoudest = 10;  // the most that the mixer takes

// Written so that NaN, which fails the comparison, becomes 0 like a negative volume; 25 becomes
// 10.
float WithinRange(float volume) {
    return volume > 0 ? std::min(volume, kLoudest) : 0;
}

}  // namespace

// The conference is built from the member, as callSettings has already been moved from. This
// relies on main and settings being declared before conference.
Call::Call(const MediaThread& thread, CallSettings callSettings)
    : main(thread.Main()),
      settings(std::move(callSettings)),
      conference(std::make_unique<OnMediaThread<Conference>>(thread, main, thread.Work(), Ref(this), settings)) {}

// Defined here because Conference and WebSocket are incomplete types in the header, where their
// unique_ptrs could not be destroyed.
Call::~Call() = default;

Result<> Call::Join(std::string conferenceName) {
    if (CountCodePoints(conferenceName) > kLongestConferenceName) {
        return Fail("a conference name has at most {} characters", kLongestConferenceName);
    }
    // Both are tested because End clears both: signaling tells of a join under way, a missing
    // conference of a call that is over.
    if (signaling || !conference) return Error{"a call joins only once"};
    OpenSignaling(std::move(conferenceName));
    return {};
}

void Call::SetMute(bool mute) {
    if (std::exchange(muted, mute) == mute || !conference) return;
    conference->Post([mute](Conference& media) { media.SetMute(mute); });
}

void Call::CloseMicrophone() {
    // Recorded as well as posted, so that a Join made afterwards tells the server that this member
    // does not send.
    settings.capture = Capture::Off;
    if (conference) conference->Post([](Conference& media) { media.CloseMicrophone(); });
}

void Call::SetNewPeerVolume(float volume) {
    volume = WithinRange(volume);
    if (std::exchange(newPeerVolume, volume) == volume || !conference) return;
    conference->Post([volume](Conference& media) { media.SetNewPeerVolume(volume); });
}

void Call::SetVolume(CallPeerId peer, float volume) {
    volume = WithinRange(volume);
    const auto found = std::ranges::find(peers, peer, &Peer::id);
    if (found == peers.end() || std::exchange(found->volume, volume) == volume) return;
    // No null check is needed: End empties the peers before it drops the conference, so a peer
    // that was found implies one.
    conference->Post([peer, volume](Conference& media) { media.SetVolume(peer, volume); });
}

std::vector<CallPeerId> Call::Peers() const {
    std::vector<CallPeerId> ids;
    ids.reserve(peers.size());
    for (const Peer& peer : peers) ids.push_back(peer.id);
    return ids;
}

void Call::OpenSignaling(std::string conferenceName) {
    const CallNetwork& network = settings.network;
    join = CallMessage{.type = CallMessage::Type::Join,
                       .appId = network.appId,
                       .classroom = network.classroom,
                       .conference = std::move(conferenceName),
                       .sends = settings.capture == Capture::On};
    signaling =
        std::make_unique<WebSocket>(main, WebSocketOptions{.url = network.signalingUrl, .caFile = network.caFile});
    signaling->onText.Subscribe([this](const std::string& text) { Receive(text); });
    signaling->onClosed.Subscribe([this](const Closure& closure) { End(Fail("signaling: {}", closure.reason)); });
}

void Call::Receive(std::string_view text) {
    const Result<CallMessage> message = ReadCallMessage(text);
    if (!message) return Log::Warning("Call signaling: {}", message.Failure().message);
    if (message->type == CallMessage::Type::Refused) {
        // Set before End, because a handler of ended may read it, or may destroy the call.
        refusedForKey = *message->reason == kKeyNotProvenReason;
        return End(Fail("refused: {}", *message->reason));
    }
    if (message->type == CallMessage::Type::Challenge) return SendJoin(*message->challenge);
    conference->Post([message = *message](Conference& media) { media.Receive(message); });
    // Raised last, since a handler may destroy the call and no member may be touched after that.
    if (message->type == CallMessage::Type::Joined) joined.Raise();
}

void Call::SendJoin(std::string_view challenge) {
    // The join is used up by the first challenge, so a later one is ignored.
    if (!join) return;
    const Result<CallMessage> signedJoin =
        SignJoin(*std::exchange(join, std::nullopt), challenge, settings.network.key);
    if (!signedJoin) return End(Fail("signaling: {}", signedJoin.Failure().message));
    Send(*signedJoin);
}

void Call::Send(const CallMessage& message) {
    signaling->SendText(WriteCallMessage(message));
}

void Call::AddPeer(CallPeerId peer, float volume) {
    // Listed before the event, so that a handler already finds the peer in Peers() and can set its
    // volume.
    peers.push_back({peer, volume});
    peerConnected.Raise(peer);
}

void Call::RemovePeer(CallPeerId peer) {
    // An unknown peer raises nothing, so a removal that comes twice is reported once.
    if (std::erase_if(peers, [peer](const Peer& known) { return known.id == peer; }) > 0) peerDisconnected.Raise(peer);
}

void Call::End(const Error& reason) {
    peers.clear();
    conference.reset();
    signaling.reset();
    // By now the call holds neither peers nor connections, and the event comes last because its
    // handler may destroy the call.
    ended.Raise(reason);
}

}  // namespace orvale
