// call-member: one member of a call, steered through its standard input; `call-member --help` says how. Each character
// read is a command and is answered with three characters: 'm' mutes, 'u' unmutes and '?' asks, each answered with
// Listener::Tones; 'g' asks whether it has given up, answered "yes" or "no "; 'd' asks how many times a connection to
// a peer was lost, answered with three digits.
//
// It answers nothing until it is seated. --local gathers candidates on that address alone, and --ca trusts the
// certificate of a wss:// server. --browser makes it a BrowserPeer that gives up after that many seconds without sound.

#include <CLI/CLI.hpp>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/call/call_audio.h"
#include "platform/call/media_thread.h"
#include "platform/call/peer_link.h"
#include "platform/rooms/web_socket.h"
#include "runtime/core/version.h"
#include "tests/platform/call/listener.h"

namespace orvale {
namespace {

// A member that behaves as a browser's page does: it never offers again by itself. Without `offers` it never offers at
// all, so it must join first; with it, it offers once, to the first member that it finds seated. It gives up as a
// browser does when its network goes away: after a stretch without sound it closes its connection, but keeps its seat
// and answers the next offer.
class BrowserPeer {
public:
    enum class Offers { Never, OnJoining };

    BrowserPeer(const MediaThread& thread, CallSettings settings, std::chrono::seconds patience, Offers offers);

    void Join(const std::string& conference);
    bool Seated() const { return seated; }
    // Once a main-loop pass, to notice the silence.
    void Step();

    bool GaveUp() const { return gaveUp; }
    int Losses() const { return losses; }
    std::string Tones() const { return listener.Tones(); }

private:
    using Sender = std::function<void(CallMessage)>;

    // The media half, on the media thread. It has a link to one peer at a time.
    struct Media {
        Media(MainQueue work, CallSettings callSettings, Sender sender, CallAudio::Tap tap, std::function<void()> lost);
        void Offer(CallPeerId peer);
        void Answer(CallPeerId peer, const std::string& offer);
        void Accept(const std::string& answer);
        PeerLink& NewLink(CallPeerId peer);
        void Lose();

        CallSettings settings;
        Sender send;
        std::function<void()> onLoss;
        PipelineContext context;
        std::unique_ptr<CallAudio> audio;
        std::unique_ptr<PeerLink> link;
    };

    void Receive(const std::string& text);
    void Hear(const std::vector<std::int16_t>& samples);

    MainQueue main;
    CallSettings settings;
    std::chrono::seconds patience;
    Offers offers;
    Listener listener;
    CallMessage join;
    std::unique_ptr<WebSocket> signaling;
    std::unique_ptr<OnMediaThread<Media>> media;
    bool seated = false;
    bool gaveUp = false;
    int losses = 0;
    bool closedInThisSilence = false;
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
};

using Type = CallMessage::Type;

BrowserPeer::BrowserPeer(const MediaThread& thread, CallSettings callSettings, std::chrono::seconds silenceLimit,
                         Offers offering)
    : main(thread.Main()), settings(std::move(callSettings)), patience(silenceLimit), offers(offering) {
    const Sender send = [queue = main, this](CallMessage message) {
        queue.Post([this, message = std::move(message)] { signaling->SendText(WriteCallMessage(message)); });
    };
    const CallAudio::Tap tap = [queue = main, this](std::vector<std::int16_t> samples) {
        queue.Post([this, samples = std::move(samples)] { Hear(samples); });
    };
    const auto lost = [queue = main, this] { queue.Post([this] { ++losses; }); };
    media = std::make_unique<OnMediaThread<Media>>(thread, thread.Work(), settings, send, tap, lost);
}

void BrowserPeer::Join(const std::string& conference) {
    const CallNetwork& network = settings.network;
    join = {.type = Type::Join,
            .appId = network.appId,
            .classroom = network.classroom,
            .conference = conference,
            .sends = true};
    signaling =
        std::make_unique<WebSocket>(main, WebSocketOptions{.url = network.signalingUrl, .caFile = network.caFile});
    signaling->onText.Subscribe([this](const std::string& text) { Receive(text); });
}

void BrowserPeer::Step() {
    if (closedInThisSilence || std::chrono::steady_clock::now() - lastHeard < patience) return;
    closedInThisSilence = gaveUp = true;
    media->Post([](Media& side) { side.link.reset(); });
}

void BrowserPeer::Receive(const std::string& text) {
    const Result<CallMessage> message = ReadCallMessage(text);
    if (!message) return;
    switch (message->type) {
        case Type::Challenge:
            signaling->SendText(WriteCallMessage(*SignJoin(join, *message->challenge, settings.network.key)));
            break;
        case Type::Joined:
            seated = true;
            if (offers == Offers::OnJoining && !message->members->empty()) {
                media->Post([peer = message->members->front().peer](Media& side) { side.Offer(peer); });
            }
            break;
        case Type::Offer:
            media->Post([peer = *message->peer, sdp = *message->sdp](Media& side) { side.Answer(peer, sdp); });
            break;
        case Type::Answer: media->Post([sdp = *message->sdp](Media& side) { side.Accept(sdp); }); break;
        case Type::Candidate:
            media->Post([candidate = *message->candidate](Media& side) {
                if (side.link) side.link->AddCandidate(candidate);
            });
            break;
        case Type::Left: media->Post([](Media& side) { side.link.reset(); }); break;
        default: break;
    }
}

void BrowserPeer::Hear(const std::vector<std::int16_t>& samples) {
    listener.Hear(samples);
    if (std::ranges::none_of(kTones, [&](float hertz) { return listener.Level(hertz) > 0.1; })) return;
    lastHeard = std::chrono::steady_clock::now();
    closedInThisSilence = false;
}

BrowserPeer::Media::Media(MainQueue work, CallSettings callSettings, Sender sender, CallAudio::Tap tap,
                          std::function<void()> lost)
    : settings(std::move(callSettings)), send(std::move(sender)), onLoss(std::move(lost)) {
    ORVALE_ASSERT(gst::Initialise());
    context = PipelineContext::StartingNow(std::move(work));
    audio = *CallAudio::Open(context, settings, std::move(tap));
}

void BrowserPeer::Media::Offer(CallPeerId peer) {
    const Result<std::string> offer = NewLink(peer).Offer();
    if (!offer) return link.reset();
    send({.type = Type::Offer, .peer = peer, .sdp = *offer});
}

// An offer on a connection that it has is a renegotiation, which a browser answers on that connection.
void BrowserPeer::Media::Answer(CallPeerId peer, const std::string& offer) {
    const Result<std::string> answer = NewLink(peer).Answer(offer);
    if (!answer) return link.reset();
    send({.type = Type::Answer, .peer = peer, .sdp = *answer});
}

void BrowserPeer::Media::Accept(const std::string& answer) {
    if (link && link->AwaitsAnswer() && !link->Accept(answer)) Lose();
}

PeerLink& BrowserPeer::Media::NewLink(CallPeerId peer) {
    if (link && link->WasConnected()) onLoss();
    PeerLink::Handlers handlers{
        .onCandidate =
            [this, peer](const std::string& text) { send({.type = Type::Candidate, .peer = peer, .candidate = text}); },
        .onConnected = [] {},
        .onFailure = [this](const Error&) { Lose(); },
    };
    link = std::make_unique<PeerLink>(context, settings, *audio, std::move(handlers));
    return *link;
}

void BrowserPeer::Media::Lose() {
    if (link && link->WasConnected()) onLoss();
    link.reset();
}

// The next command; none while none has arrived, and '\0' once the input has ended.
std::optional<char> Command() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    if (poll(&input, 1, 10) <= 0) return std::nullopt;
    char command = 0;
    return read(STDIN_FILENO, &command, 1) == 1 ? command : '\0';
}

void Answer(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

std::string Count(int number) {
    return fmt::format("{:03}", std::min(number, 999));
}

int RunCall(const MainQueue& queue, const MediaThread& thread, CallSettings settings) {
    Call call(thread, std::move(settings));
    const Listener listener(call);
    int losses = 0;
    bool seated = false;
    call.peerDisconnected.Subscribe(listener, [&](CallPeerId) { ++losses; });
    call.joined.Subscribe(listener, [&] { seated = true; });
    if (!call.Join("abc")) return 1;
    for (;; queue.Drain()) {
        if (!seated) {
            queue.WaitForWork(std::chrono::milliseconds(10));
            continue;
        }
        const std::optional<char> command = Command();
        if (!command) continue;
        if (*command == '\0') return 0;
        if (*command == 'm' || *command == 'u') call.SetMute(*command == 'm');
        Answer(*command == 'g' ? "no " : *command == 'd' ? Count(losses) : listener.Tones());
    }
}

int RunBrowser(const MainQueue& queue, const MediaThread& thread, CallSettings settings, std::chrono::seconds patience,
               BrowserPeer::Offers offers) {
    BrowserPeer peer(thread, std::move(settings), patience, offers);
    peer.Join("abc");
    for (;; queue.Drain()) {
        peer.Step();
        if (!peer.Seated()) {
            queue.WaitForWork(std::chrono::milliseconds(10));
            continue;
        }
        const std::optional<char> command = Command();
        if (!command) continue;
        if (*command == '\0') return 0;
        if (*command == 'g') {
            Answer(peer.GaveUp() ? "yes" : "no ");
        } else {
            Answer(*command == 'd' ? Count(peer.Losses()) : peer.Tones());
        }
    }
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    using namespace orvale;
    std::string url;
    std::string appId;
    std::size_t toneIndex = 0;
    std::string localAddress;
    std::string caFile;
    int patience = 0;
    bool offers = false;
    bool listens = false;

    CLI::App app(
        "One member of a call, for tests: it sends a tone and is steered through its standard input, where each "
        "character is a command answered with three: m mutes, u unmutes, ? gives the tones heard, g whether it has "
        "given up, d how many times a connection to a peer was lost.",
        "call-member");
    app.set_version_flag("--version", fmt::format("call-member {}", Version()));
    app.add_option("url", url, "The call signaling address")->type_name("URL")->required();
    app.add_option("app-id", appId, "The application id that the server wants")->type_name("ID")->required();
    app.add_option("tone", toneIndex, "Which of the test tones it sends")
        ->type_name("INDEX")
        ->required()
        ->check(CLI::Range(std::size_t{0}, kTones.size() - 1));
    app.add_option("--local", localAddress, "Gathers candidates on that address alone")->type_name("ADDRESS");
    app.add_option("--ca", caFile, "Trusts the signaling server's certificate in that PEM file")->type_name("FILE");
    auto* browser = app.add_option("--browser", patience,
                                   "Behaves as a browser's page: never offers again by itself, and closes its "
                                   "connection after that many seconds without sound")
                        ->type_name("SECONDS")
                        ->check(CLI::PositiveNumber);
    app.add_flag("--listens", listens, "Only listens: sends no sound, and joins as a member that does not send");
    app.add_flag("--offers", offers, "With --browser: offers once on joining, to the first member seated")
        ->needs(browser);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }

    CallSettings settings = ToneSettings(url, appId, kTones.at(toneIndex));
    settings.network.localAddress = localAddress;
    settings.network.caFile = caFile;
    if (listens) settings.capture = Capture::Off;
    const MainQueue queue;
    const MediaThread thread(queue);
    if (*browser) {
        const auto offering = offers ? BrowserPeer::Offers::OnJoining : BrowserPeer::Offers::Never;
        return RunBrowser(queue, thread, std::move(settings), std::chrono::seconds(patience), offering);
    }
    return RunCall(queue, thread, std::move(settings));
}
