#include "platform/call/peer_link.h"

#define GST_USE_UNSTABLE_API
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <charconv>

#include "platform/call/dtls_certificate.h"
#include "platform/call/ice.h"
#include "platform/call/media_section_name.h"
#include "runtime/core/bytes.h"
#include "runtime/core/log.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

using Description = CHandle<GstWebRTCSessionDescription, gst_webrtc_session_description_free>;

constexpr int kOfferedPayloadType = 111;

// A link that has had no connection for this long has failed, whatever webrtcbin says: one whose answer or whose
// candidates never came, or that lost its connection and did not get it back, would otherwise wait for ever.
constexpr GstClockTime kPatience = 30 * GST_SECOND;

// A link that has been up fails when nothing at all, neither sound nor reports nor DTLS, has come from the peer for
// this long: the peer has closed its connection, or the network between has gone. The ICE agent's consent checks
// (RFC 7675) would notice that too, but they send one check every few seconds and never repeat it, so under a loss of
// a few percent they fail a healthy link now and then. A peer that sends sound is heard every 20 ms. One that sends
// none, because it only listens or has no microphone on, sends nothing but its reports: ours every second or so, but a
// browser's every 2.5 to 7.5 s, and its ICE checks stay inside the ICE agent. So a peer whose last two packets came
// further apart than kDense is given twice as long, in which two of a browser's reports lost in a row still leave time
// for the next.
constexpr auto kLongestSilence = std::chrono::seconds(10);
constexpr auto kLongestSilenceOfAQuietPeer = 2 * kLongestSilence;
constexpr auto kDense = std::chrono::milliseconds(500);
constexpr GstClockTime kSilenceCheckPeriod = GST_SECOND;

// The least time between an RTP session's reports (RTP's default is 5 s); each wait is a random 0.5 to 1.5 times it. A
// member that only listens sends nothing but reports, and must be heard several times within kLongestSilence even when
// some of them are lost.
constexpr guint64 kReportInterval = GST_SECOND;

// A browser gathers a few candidates for each address that it has; beyond this many, a peer's are left out.
constexpr int kMostRemoteCandidates = 64;

Result<Description> ParseDescription(GstWebRTCSDPType type, const std::string& text) {
    GstSDPMessage* sdp = nullptr;
    gst_sdp_message_new(&sdp);
    Description description(gst_webrtc_session_description_new(type, sdp));
    if (!text.empty()) gst_sdp_message_parse_buffer(AsBytes(text).data(), text.size(), sdp);
    if (gst_sdp_message_medias_len(sdp) != 1 || g_strcmp0(gst_sdp_message_get_media(sdp, 0)->media, "audio") != 0) {
        return Error{"the description is not of exactly one audio stream"};
    }
    return description;
}

// An answer must number Opus as the offer did.
Result<int> OpusPayloadType(const GstWebRTCSessionDescription& offer) {
    const GstSDPMedia* media = gst_sdp_message_get_media(offer.sdp, 0);
    for (guint i = 0; const char* value = gst_sdp_media_get_attribute_val_n(media, "rtpmap", i); ++i) {
        const std::string mapping = ToLowerAscii(value);
        int number = 0;
        const char* rest = std::from_chars(mapping.data(), mapping.data() + mapping.size(), number).ptr;
        if (std::string_view(rest).starts_with(" opus/48000") && number >= 96 && number <= 127) return number;
    }
    return Error{"the offer has no Opus"};
}

// Runs one of webrtcbin's actions to its end. None of them waits for the network.
Result<gst::Structure> Perform(GstElement& webrtc, const char* action, const void* argument) {
    const gst::Promise promise(gst_promise_new());
    g_signal_emit_by_name(&webrtc, action, argument, promise.get());
    if (gst_promise_wait(promise.get()) != GST_PROMISE_RESULT_REPLIED) return Fail("{}: interrupted", action);
    const GstStructure* reply = gst_promise_get_reply(promise.get());
    if (!reply) return gst::Structure(gst_structure_new_empty("reply"));
    if (const GValue* error = gst_structure_get_value(reply, "error")) {
        return Fail("{}: {}", action, static_cast<const GError*>(g_value_get_boxed(error))->message);
    }
    return gst::Structure(gst_structure_copy(reply));
}

template <class T>
gst::Owned<T> ObjectProperty(gpointer object, const char* name) {
    T* value = nullptr;
    g_object_get(object, name, &value, nullptr);
    return gst::Owned<T>(value);
}

// What a signal of webrtcbin holds. Its threads outlast the stop of the pipeline, so this belongs to the signal.
struct Mailbox {
    MainQueue work;
    Ref<PeerLink> link;

    void Post(std::function<void(PeerLink&)> task) const {
        work.Post([link = link, task = std::move(task)] {
            if (link) task(*link);
        });
    }
};

template <class... Args>
void Connect(GstElement& element, const char* signal, Mailbox mailbox, void (*handler)(Args...)) {
    const GClosureNotify release = [](gpointer stored, GClosure*) { delete static_cast<Mailbox*>(stored); };
    g_signal_connect_data(&element, signal, G_CALLBACK(handler), new Mailbox(std::move(mailbox)), release, {});
}

// Posts the task to the link each time the alarm rings, until it is unscheduled.
void Ring(GstClockID alarm, Mailbox mailbox, std::function<void(PeerLink&)> task) {
    struct Bell {
        Mailbox mailbox;
        std::function<void(PeerLink&)> task;
    };
    const auto rung = [](GstClock*, GstClockTime, GstClockID, gpointer stored) -> gboolean {
        TakeOver(stored);
        const auto& bell = *static_cast<Bell*>(stored);
        bell.mailbox.Post(bell.task);
        return TRUE;
    };
    const auto release = [](gpointer stored) {
        TakeOver(stored);
        delete static_cast<Bell*>(stored);
    };
    auto* bell = new Bell{std::move(mailbox), std::move(task)};
    HandOver(bell);
    gst_clock_id_wait_async(alarm, rung, bell, release);
}

using SharedArrival = std::shared_ptr<PeerLink::Arrivals>;

std::chrono::steady_clock::rep SteadyNow() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

void ReleaseArrival(gpointer stored) {
    TakeOver(stored);
    delete static_cast<SharedArrival*>(stored);
}

// Every packet that leaves the ICE source came from the peer; STUN, which the ICE agent keeps, does not.
void TimeArrivals(GstElement& iceSource, const SharedArrival& arrival) {
    const auto arrived = [](GstPad*, GstPadProbeInfo*, gpointer stored) {
        TakeOver(stored);
        PeerLink::Arrivals& arrivals = **static_cast<SharedArrival*>(stored);
        const std::chrono::steady_clock::rep now = SteadyNow();
        arrivals.gap.store(now - arrivals.last.exchange(now, std::memory_order_relaxed), std::memory_order_relaxed);
        return GST_PAD_PROBE_OK;
    };
    auto* held = new SharedArrival(arrival);
    HandOver(held);
    gst_pad_add_probe(gst::Pad(gst_element_get_static_pad(&iceSource, "src")).get(),
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST), arrived,
                      held, ReleaseArrival);
}

void ReportOften(GstElement& rtpSession) {
    const auto session = ObjectProperty<GObject>(&rtpSession, "internal-session");
    g_object_set(session.get(), "rtcp-min-interval", kReportInterval, nullptr);
}

}  // namespace

void UnscheduleAlarm(GstClockID alarm) {
    gst_clock_id_unschedule(alarm);
    gst_clock_id_unref(alarm);
}

PeerLink::PeerLink(PipelineContext pipelineContext, const CallSettings& callSettings, CallAudio& callAudio,
                   Handlers linkHandlers)
    : context(std::move(pipelineContext)),
      settings(callSettings),
      audio(callAudio),
      handlers(std::move(linkHandlers)),
      input(audio.AddInput()) {}

PeerLink::~PeerLink() {
    if (voice) audio.RemoveListener(*voice);
}

Result<std::string> PeerLink::Offer(unsigned factor, std::string peerName) {
    patienceFactor = factor;
    if (const Result<> started = Start(kOfferedPayloadType); !started) return started.Failure();
    role = Role::Offered;
    Result<std::string> offer = Describe("create-offer", "offer");
    if (!offer || peerName.empty()) return offer;
    ownMediaName = MediaSectionName(*offer);
    peerMediaName = std::move(peerName);
    return RenameMediaSection(*offer, ownMediaName, peerMediaName);
}

Result<> PeerLink::Accept(const std::string& answer) {
    const Result<Description> description =
        ParseDescription(GST_WEBRTC_SDP_TYPE_ANSWER,
                         peerMediaName.empty() ? answer : RenameMediaSection(answer, peerMediaName, ownMediaName));
    if (!description) return description.Failure();
    if (const auto set = Perform(*webrtc, "set-remote-description", description->get()); !set) return set.Failure();
    role = Role::Accepted;
    return {};
}

Result<std::string> PeerLink::Answer(const std::string& offer) {
    const Result<Description> description = ParseDescription(GST_WEBRTC_SDP_TYPE_OFFER, offer);
    if (!description) return description.Failure();
    const Result<int> payloadType = OpusPayloadType(**description);
    if (!payloadType) return payloadType.Failure();
    if (const Result<> started = Start(*payloadType); !started) return started.Failure();
    if (const auto set = Perform(*webrtc, "set-remote-description", description->get()); !set) return set.Failure();
    return Describe("create-answer", "answer");
}

void PeerLink::AddCandidate(const std::string& candidate) {
    if (!candidate.starts_with("candidate:")) return;
    if (remoteCandidates == kMostRemoteCandidates) handlers.onCandidatesLeftOut(kMostRemoteCandidates);
    if (remoteCandidates++ >= kMostRemoteCandidates) return;
    g_signal_emit_by_name(webrtc.get(), "add-ice-candidate", 0u, candidate.c_str());
}

Result<> PeerLink::Start(int payloadType) {
    // useinbandfec asks the peer's encoder for the error correction that ours sends; it appears in our description.
    const std::string rtpCaps = fmt::format(
        "application/x-rtp,media=audio,encoding-name=OPUS,clock-rate=48000,encoding-params=(string)2,payload={},"
        "useinbandfec=(string)1",
        payloadType);
    std::string description = fmt::format(
        "webrtcbin name=webrtc bundle-policy=max-bundle latency={} "
        "webrtc. ! rtpopusdepay ! opusdec plc=true use-inband-fec=true ! audioconvert ! {} ! appsink name=heard "
        "sync=false async=false",
        kCallJitterMilliseconds, RawCallAudio());
    if (settings.capture == Capture::On) {
        description += fmt::format(
            " appsrc name=voice is-live=true format=time max-buffers=25 leaky-type=downstream ! "
            "rtpopuspay pt={} ! {},ssrc=(uint){} ! webrtc.",
            payloadType, rtpCaps, g_random_int_range(1, G_MAXINT32));
    }
    GiveEachConnectionItsOwnCertificate();
    auto parsed = LivePipeline::Parse(context, description, handlers.onFailure);
    if (!parsed) return parsed.Failure();
    pipeline = *std::move(parsed);
    webrtc = pipeline->Find("webrtc");
    if (settings.capture == Capture::On) voice = pipeline->Find("voice");
    pipeline->OnSample("heard", [mix = input.get()](GstSample& sample) { mix->Push(sample); });

    DeclareAudio(rtpCaps);
    WatchConnection();
    WatchArrivals();
    if (Result<> configured = ConfigureIce(); !configured) return configured;
    AwaitConnection();
    return pipeline->Play();
}

// Said outright, so that negotiation does not depend on the microphone having delivered anything.
void PeerLink::DeclareAudio(const std::string& rtpCaps) {
    const gst::Caps caps(gst_caps_from_string(rtpCaps.c_str()));
    GstWebRTCRTPTransceiver* raw = nullptr;
    if (voice) {
        g_signal_emit_by_name(webrtc.get(), "get-transceiver", 0, &raw);
    } else {
        g_signal_emit_by_name(webrtc.get(), "add-transceiver", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY,
                              caps.get(), &raw);
    }
    const gst::Owned<GstWebRTCRTPTransceiver> transceiver(raw);
    g_object_set(transceiver.get(), "codec-preferences", caps.get(), nullptr);
}

Result<> PeerLink::ConfigureIce() {
    const auto ice = ObjectProperty<GstWebRTCICE>(webrtc.get(), "ice-agent");
    // Left on, libnice searches the LAN for routers and opens ports on them.
    g_object_set(ObjectProperty<GObject>(ice.get(), "agent").get(), "upnp", FALSE, nullptr);

    if (const std::string address = IceLocalAddress(settings.network); !address.empty()) {
        gboolean added = FALSE;
        g_signal_emit_by_name(ice.get(), "add-local-ip-address", address.c_str(), &added);
        if (!added) return Fail("add-local-ip-address: {} is not an IP address", address);
    }
    for (const IceServer& server : settings.network.iceServers) {
        const Result<std::string> uri = IceServerUri(server);
        if (!uri) return uri.Failure();
        if (uri->starts_with("turn")) {
            if (!gst_webrtc_ice_add_turn_server(ice.get(), uri->c_str())) {
                Log::Warning("A TURN server is left out: it needs a host, a user name and a credential");
            }
        } else if (!gst::String(gst_webrtc_ice_get_stun_server(ice.get()))) {
            gst_webrtc_ice_set_stun_server(ice.get(), uri->c_str());
        }
    }
    return {};
}

void PeerLink::WatchConnection() {
    const auto found = [](GstElement*, guint, const char* text, Mailbox* mailbox) {
        mailbox->Post([candidate = std::string(text)](PeerLink& link) { link.handlers.onCandidate(candidate); });
    };
    const auto changed = [](GstElement*, GParamSpec*, Mailbox* mailbox) { mailbox->Post(&PeerLink::ChangeState); };
    Connect(*webrtc, "on-ice-candidate", {context.work, this}, +found);
    Connect(*webrtc, "notify::connection-state", {context.work, this}, +changed);
}

// webrtcbin makes its ICE source and its RTP sessions while it negotiates, on a thread of its own.
void PeerLink::WatchArrivals() {
    const auto added = [](GstBin*, GstBin*, GstElement* element, gpointer stored) {
        TakeOver(stored);
        const GstElementFactory* factory = gst_element_get_factory(element);
        const std::string_view name = factory ? gst_plugin_feature_get_name(factory) : "";
        if (name == "nicesrc") TimeArrivals(*element, *static_cast<SharedArrival*>(stored));
        if (name == "rtpsession") ReportOften(*element);
    };
    auto* arrival = new SharedArrival(arrivals);
    HandOver(arrival);
    g_signal_connect_data(webrtc.get(), "deep-element-added", G_CALLBACK(+added), arrival,
                          [](gpointer stored, GClosure*) { ReleaseArrival(stored); }, {});
}

void PeerLink::ChangeState() {
    GstWebRTCPeerConnectionState state{};
    g_object_get(webrtc.get(), "connection-state", &state, nullptr);
    if (state == GST_WEBRTC_PEER_CONNECTION_STATE_FAILED)
        return Handlers(handlers).onFailure(Error{"the connection failed"});
    if (state != GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED) {
        if (!patience) AwaitConnection();
        return;
    }
    patience.reset();
    if (std::exchange(connected, true)) return;
    AwaitPeer();
    if (voice) audio.AddListener(*voice);
    handlers.onConnected();
}

void PeerLink::AwaitConnection() {
    const gst::Owned<GstClock> clock(gst_system_clock_obtain());
    patience.reset(gst_clock_new_single_shot_id(clock.get(), gst_clock_get_time(clock.get()) + Patience()));
    Ring(patience.get(), {context.work, this}, [wait = ++waits](PeerLink& link) { link.LosePatience(wait); });
}

void PeerLink::LosePatience(unsigned wait) {
    if (patience && wait == waits) {
        Handlers(handlers).onFailure(Error{fmt::format("no connection for {} s", Patience() / GST_SECOND)});
    }
}

// From when it is first up, whatever webrtcbin says of its state afterwards.
void PeerLink::AwaitPeer() {
    arrivals->last.store(SteadyNow(), std::memory_order_relaxed);
    arrivals->gap.store(0, std::memory_order_relaxed);
    const gst::Owned<GstClock> clock(gst_system_clock_obtain());
    const GstClockTime start = gst_clock_get_time(clock.get()) + kSilenceCheckPeriod;
    liveness.reset(gst_clock_new_periodic_id(clock.get(), start, kSilenceCheckPeriod));
    Ring(liveness.get(), {context.work, this}, &PeerLink::CheckPeer);
}

void PeerLink::CheckPeer() {
    const std::chrono::steady_clock::duration silence(SteadyNow() - arrivals->last.load(std::memory_order_relaxed));
    const std::chrono::steady_clock::duration gap(arrivals->gap.load(std::memory_order_relaxed));
    const std::chrono::seconds longest = gap <= kDense ? kLongestSilence : kLongestSilenceOfAQuietPeer;
    if (silence < longest) return;
    liveness.reset();
    Handlers(handlers).onFailure(Error{fmt::format("nothing came from the peer for {} s", longest.count())});
}

GstClockTime PeerLink::Patience() const {
    return kPatience * patienceFactor;
}

Result<std::string> PeerLink::Describe(const char* action, const char* field) {
    const Result<gst::Structure> reply = Perform(*webrtc, action, nullptr);
    if (!reply) return reply.Failure();
    GstWebRTCSessionDescription* raw = nullptr;
    gst_structure_get(reply->get(), field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &raw, nullptr);
    const Description description(raw);
    if (!description) return Fail("{}: no description", action);
    if (const auto set = Perform(*webrtc, "set-local-description", description.get()); !set) return set.Failure();
    const std::string text = gst::String(gst_sdp_message_as_text(description->sdp)).get();
    const Result<std::string> fingerprint = CertificateFingerprint(Certificate());
    if (!fingerprint) return fingerprint.Failure();
    return WithFingerprint(text, *fingerprint);
}

// Of the link's one DTLS transport, once a description has been made.
std::string PeerLink::Certificate() const {
    GstWebRTCRTPTransceiver* raw = nullptr;
    g_signal_emit_by_name(webrtc.get(), "get-transceiver", 0, &raw);
    const gst::Owned<GstWebRTCRTPTransceiver> transceiver(raw);
    if (!transceiver) return {};
    const auto sender = ObjectProperty<GstWebRTCRTPSender>(transceiver.get(), "sender");
    if (!sender) return {};
    const auto transport = ObjectProperty<GstWebRTCDTLSTransport>(sender.get(), "transport");
    if (!transport) return {};
    gchar* text = nullptr;
    g_object_get(transport.get(), "certificate", &text, nullptr);
    const gst::String pem(text);
    return pem ? pem.get() : "";
}

}  // namespace orvale
