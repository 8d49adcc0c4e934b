#include "tests/support/lan_strangers.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <enet/protocol.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "tests/support/loopback_address.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kChannels = 3;

// A connect request as a client's ENet sends its first: to no peer yet, with the time it was sent.
std::vector<std::uint8_t> ConnectRequest(std::uint32_t connectId, std::uint16_t sentTime) {
    const ENetProtocolHeader header{
        .peerID = htons(static_cast<int>(ENET_PROTOCOL_MAXIMUM_PEER_ID) | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME),
        .sentTime = htons(sentTime)};
    ENetProtocolConnect connect{};
    connect.header = {
        .command = static_cast<int>(ENET_PROTOCOL_COMMAND_CONNECT) | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE,
        .channelID = 0xFF,
        .reliableSequenceNumber = htons(1)};
    connect.incomingSessionID = 0xFF;
    connect.outgoingSessionID = 0xFF;
    connect.mtu = htonl(1392);
    connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    connect.channelCount = htonl(kChannels);
    connect.packetThrottleInterval = htonl(5000);
    connect.packetThrottleAcceleration = htonl(2);
    connect.packetThrottleDeceleration = htonl(2);
    connect.connectID = htonl(connectId);
    std::vector<std::uint8_t> bytes(sizeof header + sizeof connect);
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, &connect, sizeof connect);
    return bytes;
}

}  // namespace

LanHalfOpener::LanHalfOpener(std::uint16_t port, const std::string& from, int perSecond) {
    const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in own = LoopbackAddress(from, 0);
    bind(opened, reinterpret_cast<const sockaddr*>(&own), sizeof own);
    const sockaddr_in to = LoopbackAddress("127.0.0.1", port);
    thread = std::jthread([this, opened, to,
                           pause = std::chrono::microseconds(1'000'000 / perSecond)](const std::stop_token& stop) {
        const auto start = std::chrono::steady_clock::now();
        std::uint32_t connectId = 0x5EED0000;
        for (auto next = start; !stop.stop_requested(); next += pause) {
            const auto sentTime = std::chrono::duration_cast<std::chrono::milliseconds>(next - start).count();
            const std::vector<std::uint8_t> bytes = ConnectRequest(++connectId, static_cast<std::uint16_t>(sentTime));
            if (sendto(opened, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0)
                ++sent;
            std::this_thread::sleep_until(next);
        }
        close(opened);
    });
}

LanHalfOpener::~LanHalfOpener() = default;

LanHog::LanHog(std::uint16_t port, const std::string& from, std::size_t connections) {
    thread = std::jthread([this, port, from, connections](const std::stop_token& stop) {
        enet_initialize();
        ENetAddress local{0, 0};
        enet_address_set_host_ip(&local, from.c_str());
        ENetHost* host = enet_host_create(&local, connections, kChannels, 0, 0);
        if (!host) return;
        fcntl(host->socket, F_SETFD, FD_CLOEXEC);
        ENetAddress console{0, port};
        enet_address_set_host_ip(&console, "127.0.0.1");
        while (!stop.stop_requested()) {
            while (enet_host_connect(host, &console, kChannels, 0)) {
            }
            ENetEvent event;
            while (enet_host_service(host, &event, 5) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) ++accepted;
                if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            }
        }
        enet_host_destroy(host);
    });
}

LanHog::~LanHog() = default;

ForgedAnnouncements::ForgedAnnouncements(const DiscoverySettings& settings, int addresses, int perSecond, int first) {
    // One socket sends from every address, each named per datagram, so that the strangers take one port of this
    // machine and not one each, which a test's own ports could lose to them.
    const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(sender, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    std::vector<in_addr> from;
    for (int i = 0; i < addresses; ++i) {
        // Past 127.0.0.254 the addresses go on at 127.0.1.1, leaving out each block's first and last.
        const int n = first + i;
        from.push_back(LoopbackAddress(n < 255 ? fmt::format("127.0.0.{}", n)
                                               : fmt::format("127.0.{}.{}", (n - 255) / 254 + 1, (n - 255) % 254 + 1),
                                       0)
                           .sin_addr);
    }
    thread = std::jthread(
        [this, sender, from, to = LoopbackAddress(settings.address, settings.port), bytes = WriteAnnouncement(settings),
         pause = std::chrono::microseconds(1'000'000 / perSecond)](const std::stop_token& stop) mutable {
            iovec payload{.iov_base = bytes.data(), .iov_len = bytes.size()};
            alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
            msghdr message{.msg_name = &to,
                           .msg_namelen = sizeof to,
                           .msg_iov = &payload,
                           .msg_iovlen = 1,
                           .msg_control = control.data(),
                           .msg_controllen = control.size()};
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = IPPROTO_IP;
            header->cmsg_type = IP_PKTINFO;
            header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
            for (auto next = std::chrono::steady_clock::now(); !stop.stop_requested();) {
                for (const in_addr address : from) {
                    const in_pktinfo source{.ipi_spec_dst = address};
                    std::memcpy(CMSG_DATA(header), &source, sizeof source);
                    if (sendmsg(sender, &message, 0) > 0) ++sent;
                }
                next += pause;
                std::this_thread::sleep_until(next);
            }
            close(sender);
        });
}

ForgedAnnouncements::~ForgedAnnouncements() = default;

}  // namespace orvale
