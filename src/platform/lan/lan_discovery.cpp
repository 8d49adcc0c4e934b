#include "platform/lan/lan_discovery.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/lan/descriptor.h"
#include "platform/lan/lan_address.h"
#include "platform/lan/payload.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr std::size_t kMaxAnnouncementSize = 1024;
// Senders whose announcements wait for the main loop; see Run::Heard.
constexpr std::size_t kMostWaitingSenders = 1024;
// Where the count of a sender's announcements in one turn of the main loop stops.
constexpr int kMostTimes = 1'000'000;
constexpr int kNoSocket = -1;

sockaddr_in SocketAddress(std::uint32_t address, std::uint16_t port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {address}};
}

Result<Descriptor> OpenSocket(int option) {
    Descriptor opened(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (opened.Get() < 0) return Fail("socket: {}", std::strerror(errno));
    const int on = 1;
    if (setsockopt(opened.Get(), SOL_SOCKET, option, &on, sizeof on) != 0) {
        return Fail("setsockopt: {}", std::strerror(errno));
    }
    return opened;
}

// The payload, if the announcement is meant for a listener with these settings.
std::optional<std::string> ReadAnnouncement(ByteView datagram, const DiscoverySettings& settings) {
    PayloadReader reader(datagram);
    for (const std::uint32_t number : {settings.key, settings.version, settings.subVersion}) {
        if (reader.ReadPacked() != number) return std::nullopt;
    }
    std::string payload = reader.ReadString();
    return reader.Ok() ? std::optional(std::move(payload)) : std::nullopt;
}

}  // namespace

Bytes WriteAnnouncement(const DiscoverySettings& settings) {
    PayloadWriter writer;
    for (const std::uint32_t number : {settings.key, settings.version, settings.subVersion}) writer.WritePacked(number);
    writer.WriteString(settings.payload);
    return writer.Data();
}

// One spell of announcing or listening: the socket and its thread.
class LanDiscovery::Run : public Object {
public:
    explicit Run(Descriptor socket) : socket(std::move(socket)) {}
    ~Run() override {
        thread.request_stop();
        waiter.Wake();
    }

    void Announce(Bytes announcement, sockaddr_in to, std::chrono::milliseconds interval) {
        Repeat([=, this, lastError = 0]() mutable {
            const bool sent = sendto(socket.Get(), announcement.data(), announcement.size(), 0,
                                     reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0;
            const int error = sent ? 0 : errno;
            if (std::exchange(lastError, error) != error && !sent) {
                Log::Warning("Announcing the host failed: sendto: {}", std::strerror(error));
            }
            waiter.Wait(kNoSocket, interval);
        });
    }

    void Listen(LanDiscovery& owner, const DiscoverySettings& settings) {
        Repeat([this, &owner, settings] {
            std::array<std::uint8_t, kMaxAnnouncementSize> datagram;
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t size = recvfrom(socket.Get(), datagram.data(), datagram.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (size < 0) return waiter.Wait(socket.Get(), std::chrono::seconds(1));
            std::optional<std::string> payload = ReadAnnouncement(ByteView(datagram).first(size), settings);
            if (payload) Heard(owner, from.sin_addr.s_addr, std::move(*payload));
        });
    }

    std::uint16_t Port() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

private:
    struct Waiting {
        std::uint32_t sender;
        std::string payload;
        int times;
    };

    // Announcements repeat, so one sender heard again before the main loop came to it is heard there once, with the
    // newest payload and a count. A flood from some senders then costs the main loop a call per sender and crowds out
    // nobody else: with the most senders waiting, a newcomer takes the place of the one heard most often meanwhile,
    // and is dropped only when every one was heard just once. The scans are of at most that many entries, small
    // beside the receipt of the datagram.
    void Heard(LanDiscovery& owner, std::uint32_t sender, std::string payload) {
        const std::scoped_lock lock(mutex);
        const auto known = std::ranges::find(waiting, sender, &Waiting::sender);
        if (known != waiting.end()) {
            known->payload = std::move(payload);
            known->times = std::min(known->times + 1, kMostTimes);
        } else if (waiting.size() < kMostWaitingSenders) {
            waiting.push_back({sender, std::move(payload), 1});
        } else if (const auto most = std::ranges::max_element(waiting, {}, &Waiting::times); most->times > 1) {
            *most = {sender, std::move(payload), 1};
        }
        if (std::exchange(posted, true)) return;
        owner.queue.Post([self = Ref(this), &owner] {
            if (!self) return;
            std::vector<Waiting> heard;
            {
                const std::scoped_lock lock(self->mutex);
                heard.swap(self->waiting);
                self->posted = false;
            }
            // A listener may stop the discovery on what it hears.
            for (const Waiting& each : heard) {
                if (self) owner.onHeard.Raise(FormatLanAddress(each.sender), each.payload, each.times);
            }
        });
    }

    void Repeat(std::function<void()> turn) {
        thread = std::jthread([turn = std::move(turn)](const std::stop_token& stop) {
            while (!stop.stop_requested()) turn();
        });
    }

    const Descriptor socket;
    SocketWaiter waiter;
    std::mutex mutex;
    std::vector<Waiting> waiting;
    bool posted = false;
    std::jthread thread;
};

LanDiscovery::LanDiscovery(MainQueue queue) : queue(std::move(queue)) {}

LanDiscovery::~LanDiscovery() = default;

Result<> LanDiscovery::StartAnnouncing(const DiscoverySettings& settings) {
    if (IsRunning()) return Fail("the discovery is running already");
    const Result<std::uint32_t> address = ParseLanAddress(settings.address);
    if (!address) return address.Failure();
    Bytes announcement = WriteAnnouncement(settings);
    if (announcement.size() > kMaxAnnouncementSize) return Fail("the discovery payload is too long");
    Result<Descriptor> socket = OpenSocket(SO_BROADCAST);
    if (!socket) return socket.Failure();

    run = std::make_unique<Run>(std::move(*socket));
    run->Announce(std::move(announcement), SocketAddress(*address, settings.port), settings.interval);
    return {};
}

Result<> LanDiscovery::StartListening(const DiscoverySettings& settings) {
    if (IsRunning()) return Fail("the discovery is running already");
    Result<Descriptor> socket = OpenSocket(SO_REUSEADDR);
    if (!socket) return socket.Failure();
    const sockaddr_in any = SocketAddress(htonl(INADDR_ANY), settings.port);
    if (bind(socket->Get(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        return Fail("bind to UDP port {}: {}", settings.port, std::strerror(errno));
    }

    run = std::make_unique<Run>(std::move(*socket));
    run->Listen(*this, settings);
    return {};
}

void LanDiscovery::Stop() {
    run.reset();
}

std::uint16_t LanDiscovery::Port() const {
    return run ? run->Port() : 0;
}

}  // namespace orvale
