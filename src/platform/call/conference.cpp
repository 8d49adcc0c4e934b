#include "platform/call/conference.h"

#include "platform/call/media_section_name.h"
#include "runtime/core/log.h"

namespace orvale {

using Type = CallMessage::Type;

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Offers made again to a peer that answered none of them, before it is given up.
constexpr unsigned kMostUnansweredOffers = 3;

void TellCandidatesLeftOut(const std::string& peer, const std::string& most, int count) {
    Log::Warning("Call with peer {}: candidates beyond {} are left out{}", peer, most,
                 count > 1 ? fmt::format(" ({} times)", count) : "");
}

}  // namespace

Conference::Conference(MainQueue mainQueue, MainQueue work, Ref<Call> owner, CallSettings callSettings)
    : main(std::move(mainQueue)),
      call(std::move(owner)),
      settings(std::move(callSettings)),
      context{std::move(work)},
      candidatesLeftOut(&TellCandidatesLeftOut) {
    if (const Result<> opened = OpenDevices(); !opened) {
        Tell([error = opened.Failure()](Call& owner) { owner.End(error); });
    }
}

Result<> Conference::OpenDevices() {
    if (Result<> ready = gst::Initialise(); !ready) return ready;
    context = PipelineContext::StartingNow(context.work);
    auto opened = CallAudio::Open(context, settings, [this](std::vector<std::int16_t> samples) {
        Tell([samples = std::move(samples)](Call& owner) { owner.heard.Raise(samples); });
    });
    if (!opened) return opened.Failure();
    audio = *std::move(opened);
    return {};
}

void Conference::Receive(const CallMessage& message) {
    candidatesLeftOut.Flush(SteadySeconds());
    if (!audio) return;
    switch (message.type) {
        case Type::Joined:
            self = *message.peer;
            for (const CallMember& member : *message.members) {
                if (member.sends || settings.capture == Capture::On) OfferTo(member.peer);
            }
            break;
        case Type::Offer: AnswerTo(*message.peer, *message.sdp); break;
        case Type::Answer: AcceptFrom(*message.peer, *message.sdp); break;
        case Type::Candidate:
            if (PeerLink* link = FindLink(*message.peer)) link->AddCandidate(*message.candidate);
            break;
        case Type::Left:
            unanswered.erase(*message.peer);
            peerMediaNames.erase(*message.peer);
            Drop(*message.peer);
            break;
        case Type::Join:
        case Type::Refused:
        case Type::Challenge: break;
    }
}

void Conference::SetMute(bool mute) {
    if (audio) audio->SetMute(mute);
}

void Conference::CloseMicrophone() {
    settings.capture = Capture::Off;
    if (!audio) return;
    if (const Result<> closed = audio->CloseMicrophone(context); !closed) {
        Log::Warning("The call goes on without sending: {}", closed.Failure().message);
    }
}

void Conference::SetVolume(CallPeerId peer, float volume) {
    if (PeerLink* link = FindLink(peer)) link->Input().SetVolume(volume);
}

// A peer that offered may take a new offer on the connection that it has, which knows the media section by the name
// that the peer gave it.
void Conference::OfferTo(CallPeerId peer, unsigned patienceFactor) {
    const auto named = peerMediaNames.find(peer);
    const std::string peerName = named == peerMediaNames.end() ? std::string() : named->second;
    const Result<std::string> offer = NewLink(peer).Offer(patienceFactor, peerName);
    if (!offer) return LinkFailed(peer, offer.Failure());
    Send({.type = Type::Offer, .peer = peer, .sdp = *offer});
}

void Conference::AnswerTo(CallPeerId peer, const std::string& offer) {
    // Both sides offer again when a link fails, so two offers may cross: the member with the lower number withdraws
    // its own and answers, and the other waits for that answer.
    if (const PeerLink* mine = FindLink(peer); mine && mine->AwaitsAnswer() && self > peer) return;
    unanswered.erase(peer);
    peerMediaNames[peer] = MediaSectionName(offer);
    const Result<std::string> answer = NewLink(peer).Answer(offer);
    if (!answer) return LinkFailed(peer, answer.Failure());
    Send({.type = Type::Answer, .peer = peer, .sdp = *answer});
}

void Conference::AcceptFrom(CallPeerId peer, const std::string& answer) {
    PeerLink* link = FindLink(peer);
    if (!link || !link->AwaitsAnswer()) return;
    if (const Result<> accepted = link->Accept(answer); !accepted) return LinkFailed(peer, accepted.Failure());
    unanswered.erase(peer);
}

PeerLink& Conference::NewLink(CallPeerId peer) {
    Drop(peer);
    PeerLink::Handlers handlers{
        .onCandidate =
            [this, peer](const std::string& text) { Send({.type = Type::Candidate, .peer = peer, .candidate = text}); },
        .onConnected = [this, peer] { LinkConnected(peer); },
        .onFailure = [this, peer](const Error& error) { LinkFailed(peer, error); },
        .onCandidatesLeftOut =
            [this, peer](int most) {
                candidatesLeftOut.Note(fmt::format("{}", peer), fmt::format("{}", most), SteadySeconds());
            },
    };
    PeerLink& link = *(links[peer] = std::make_unique<PeerLink>(context, settings, *audio, std::move(handlers)));
    link.Input().SetVolume(newPeerVolume);
    return link;
}

PeerLink* Conference::FindLink(CallPeerId peer) const {
    const auto found = links.find(peer);
    return found == links.end() ? nullptr : found->second.get();
}

void Conference::LinkConnected(CallPeerId peer) {
    unanswered.erase(peer);
    SetVolume(peer, newPeerVolume);
    Tell([peer, volume = newPeerVolume](Call& owner) { owner.AddPeer(peer, volume); });
}

// Whichever side offered, a link that has been up, or whose offer was answered, is offered anew at once: a peer that
// does not renegotiate by itself, as a browser that offered, would otherwise stay silent. A new offer brings new ICE
// credentials, so for a peer that keeps its connection it is an ICE restart.
//
// An offer that was never answered is made again a few times, each after the first given twice as long to be answered
// as the one before: the peer may have yielded to it in a crossing of offers and then failed to answer. A peer that
// still does not answer is dropped.
void Conference::LinkFailed(CallPeerId peer, const Error& error) {
    Log::Warning("Call with peer {}: {}", peer, error.message);
    const PeerLink& link = *links.at(peer);
    if (link.OfferWasAnswered() || link.WasConnected()) return OfferTo(peer);
    if (link.AwaitsAnswer() && unanswered[peer] < kMostUnansweredOffers) {
        return OfferTo(peer, 1u << unanswered[peer]++);
    }
    unanswered.erase(peer);
    Drop(peer);
}

void Conference::Drop(CallPeerId peer) {
    if (links.erase(peer) > 0) Tell([peer](Call& owner) { owner.RemovePeer(peer); });
}

void Conference::Send(CallMessage message) const {
    Tell([message = std::move(message)](Call& owner) { owner.Send(message); });
}

// From any thread. A call that has ended is told nothing more.
void Conference::Tell(std::function<void(Call&)> news) const {
    main.Post([call = call, news = std::move(news)] {
        if (call && call->conference) news(*call);
    });
}

}  // namespace orvale
