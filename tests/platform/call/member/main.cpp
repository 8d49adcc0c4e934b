// call-member URL APP_ID TONE_INDEX [--local ADDRESS] [--browser SECONDS]: one member of a call, steered through its
// standard input. Each character read is a command and is answered with three characters: 'm' mutes, 'u' unmutes and
// '?' asks, each answered with Listener::Tones; 'g' asks whether it has given up, answered "yes" or "no ".
//
// --local gathers candidates on that address alone. --browser makes it a BrowserPeer that gives up after that many
// seconds without sound; it answers nothing until it is seated.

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
#include "tests/platform/call/listener.h"

namespace orvale {
namespace {

// A member that gives up as a browser does when its network goes away: after a stretch without sound it closes its
// connection, but keeps its seat and answers the next offer. It never offers, so it must join first.
class BrowserPeer {
public:
    BrowserPeer(const MediaThread& thread, CallSettings settings, std::chrono::seconds patience);

    void Join(const std::string& conference);
    bool Seated() const { return seated; }
    // Once a main-loop pass, to notice the silence.
    void Step();

    bool GaveUp() const { return gaveUp; }
    std::string Tones() const { return listener.Tones(); }

private:
    using Sender = std::function<void(CallMessage)>;

    // The media half, on the media thread. It answers one peer at a time.
    struct Media {
        Media(MainQueue work, CallSettings callSettings, Sender sender, CallAudio::Tap tap);
        void Answer(CallPeerId peer, const std::string& offer);

        CallSettings settings;
        Sender send;
        PipelineContext context;
        std::unique_ptr<CallAudio> audio;
        std::unique_ptr<PeerLink> link;
    };

    void Receive(const std::string& text);
    void Hear(const std::vector<std::int16_t>& samples);

    MainQueue main;
    CallSettings settings;
    std::chrono::seconds patience;
    Listener listener;
    CallMessage join;
    std::unique_ptr<WebSocket> signaling;
    std::unique_ptr<OnMediaThread<Media>> media;
    bool seated = false;
    bool gaveUp = false;
    bool closedInThisSilence = false;
    std::chrono::steady_clock::time_point lastHeard = std::chrono::steady_clock::now();
};

using Type = CallMessage::Type;

BrowserPeer::BrowserPeer(const MediaThread& thread, CallSettings callSettings, std::chrono::seconds silenceLimit)
    : main(thread.Main()), settings(std::move(callSettings)), patience(silenceLimit) {
    const Sender send = [queue = main, this](CallMessage message) {
        queue.Post([this, message = std::move(message)] { signaling->SendText(WriteCallMessage(message)); });
    };
    const CallAudio::Tap tap = [queue = main, this](std::vector<std::int16_t> samples) {
        queue.Post([this, samples = std::move(samples)] { Hear(samples); });
    };
    media = std::make_unique<OnMediaThread<Media>>(thread, thread.Work(), settings, send, tap);
}

void BrowserPeer::Join(const std::string& conference) {
    const CallNetwork& network = settings.network;
    join = {.type = Type::Join,
            .appId = network.appId,
            .classroom = network.classroom,
            .conference = conference,
            .sends = true};
    signaling = std::make_unique<WebSocket>(main, WebSocketOptions{.url = network.signalingUrl});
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
        case Type::Joined: seated = true; break;
        case Type::Offer:
            media->Post([peer = *message->peer, sdp = *message->sdp](Media& side) { side.Answer(peer, sdp); });
            break;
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

BrowserPeer::Media::Media(MainQueue work, CallSettings callSettings, Sender sender, CallAudio::Tap tap)
    : settings(std::move(callSettings)), send(std::move(sender)) {
    ORVALE_ASSERT(gst::Initialise());
    context = PipelineContext::StartingNow(std::move(work));
    audio = *CallAudio::Open(context, settings, std::move(tap));
}

void BrowserPeer::Media::Answer(CallPeerId peer, const std::string& offer) {
    link.reset();
    PeerLink::Handlers handlers{
        .onCandidate =
            [this, peer](const std::string& text) { send({.type = Type::Candidate, .peer = peer, .candidate = text}); },
        .onConnected = [] {},
        .onFailure = [this](const Error&) { link.reset(); },
    };
    link = std::make_unique<PeerLink>(context, settings, *audio, std::move(handlers));
    const Result<std::string> answer = link->Answer(offer);
    if (!answer) return link.reset();
    send({.type = Type::Answer, .peer = peer, .sdp = *answer});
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

int RunCall(const MainQueue& queue, const MediaThread& thread, CallSettings settings) {
    Call call(thread, std::move(settings));
    const Listener listener(call);
    if (!call.Join("abc")) return 1;
    for (;; queue.Drain()) {
        const std::optional<char> command = Command();
        if (!command) continue;
        if (*command == '\0') return 0;
        if (*command == 'm' || *command == 'u') call.SetMute(*command == 'm');
        Answer(*command == 'g' ? "no " : listener.Tones());
    }
}

int RunBrowser(const MainQueue& queue, const MediaThread& thread, CallSettings settings,
               std::chrono::seconds patience) {
    BrowserPeer peer(thread, std::move(settings), patience);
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
        Answer(*command == 'g' ? (peer.GaveUp() ? "yes" : "no ") : peer.Tones());
    }
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    using namespace orvale;
    if (argc < 4) return 2;
    CallSettings settings = ToneSettings(argv[1], argv[2], kTones.at(std::stoul(argv[3])));
    std::optional<std::chrono::seconds> patience;
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--local") {
            settings.network.localAddress = argv[i + 1];
        } else if (option == "--browser") {
            patience = std::chrono::seconds(std::stoi(argv[i + 1]));
        } else {
            return 2;
        }
    }

    const MainQueue queue;
    const MediaThread thread(queue);
    if (patience) return RunBrowser(queue, thread, std::move(settings), *patience);
    return RunCall(queue, thread, std::move(settings));
}
