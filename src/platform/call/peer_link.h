#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/call/call_audio.h"
#include "platform/call/call_settings.h"
#include "platform/call/live_pipeline.h"

namespace orvale {

void UnscheduleAlarm(GstClockID alarm);

// The WebRTC connection to one other member. It negotiates once: by Offer and Accept, or by Answer; a failed link is
// replaced by a new one. A link that has been up fails when nothing at all comes from the peer for a while. Media
// thread only.
class PeerLink : public Object {
public:
    // When the peer's last packet came, and how long after the one before, on the steady clock. Written on the
    // streaming threads of webrtcbin's ICE sources.
    struct Arrivals {
        std::atomic<std::chrono::steady_clock::rep> last{0};
        std::atomic<std::chrono::steady_clock::rep> gap{0};
    };

    // They run on the media thread, never inside a call to the link. `onFailure` may destroy it.
    struct Handlers {
        std::function<void(const std::string& candidate)> onCandidate;
        std::function<void()> onConnected;
        std::function<void(const Error&)> onFailure;
        // The peer sent more candidates than `most`, and those beyond are left out. Inside AddCandidate.
        std::function<void(int most)> onCandidatesLeftOut;
    };

    PeerLink(PipelineContext pipelineContext, const CallSettings& callSettings, CallAudio& callAudio,
             Handlers linkHandlers);
    ~PeerLink() override;

    // Descriptions are SDP text. An offer that is answered late may be given longer than usual to connect. One to a
    // peer that knows its media section by `peerMediaName` is sent under that name, and its answer read back.
    Result<std::string> Offer(unsigned patienceFactor = 1, std::string peerMediaName = {});
    Result<> Accept(const std::string& answer);
    Result<std::string> Answer(const std::string& offer);
    void AddCandidate(const std::string& candidate);

    bool AwaitsAnswer() const { return role == Role::Offered; }
    bool OfferWasAnswered() const { return role == Role::Accepted; }
    bool WasConnected() const { return connected; }
    CallAudio::Input& Input() { return *input; }

private:
    enum class Role { Answerer, Offered, Accepted };

    Result<> Start(int payloadType);
    void DeclareAudio(const std::string& rtpCaps);
    Result<> ConfigureIce();
    void WatchConnection();
    void WatchArrivals();
    void ChangeState();
    void AwaitConnection();
    void LosePatience(unsigned wait);
    void AwaitPeer();
    void CheckPeer();
    GstClockTime Patience() const;
    Result<std::string> Describe(const char* action, const char* field);
    std::string Certificate() const;

    PipelineContext context;
    const CallSettings& settings;
    CallAudio& audio;
    Handlers handlers;
    Role role = Role::Answerer;
    bool connected = false;
    // While it waits for a connection: the alarm of the latest wait, and that wait's number.
    CHandle<void, UnscheduleAlarm> patience;
    unsigned waits = 0;
    unsigned patienceFactor = 1;
    // Once it has been up: the alarm that looks for a silent peer, and when the last packet came, on the steady clock.
    CHandle<void, UnscheduleAlarm> liveness;
    std::shared_ptr<Arrivals> arrivals = std::make_shared<Arrivals>();
    // Of the media section: webrtcbin's name for it and the peer's, while an offer is sent under the peer's.
    std::string ownMediaName, peerMediaName;
    int remoteCandidates = 0;  // of the peer, offered to the ICE agent or left out
    std::unique_ptr<CallAudio::Input> input;
    gst::Element voice;  // none with capture off
    gst::Element webrtc;
    std::unique_ptr<LivePipeline> pipeline;
};

}  // namespace orvale
