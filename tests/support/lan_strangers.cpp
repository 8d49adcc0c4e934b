#include "tests/support/lan_strangers.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace orvale {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kChannels = 3;

sockaddr_in LoopbackAddress(const std::string& dotted, std::uint16_t port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}};
    inet_pton(AF_INET, dotted.c_str(), &address.sin_addr);
    return address;
}

}  // namespace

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
    std::vector<int> sockets;
    for (int i = 0; i < addresses; ++i) {
        const int opened = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(opened, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        const sockaddr_in own = LoopbackAddress(fmt::format("127.0.0.{}", first + i), 0);
        bind(opened, reinterpret_cast<const sockaddr*>(&own), sizeof own);
        sockets.push_back(opened);
    }
    const sockaddr_in to = LoopbackAddress(settings.address, settings.port);
    thread = std::jthread([this, sockets, to, bytes = WriteAnnouncement(settings),
                           pause = std::chrono::microseconds(1'000'000 / perSecond)](const std::stop_token& stop) {
        for (auto next = std::chrono::steady_clock::now(); !stop.stop_requested(); next += pause) {
            for (const int sender : sockets) {
                if (sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >
                    0)
                    ++sent;
            }
            std::this_thread::sleep_until(next);
        }
        for (const int sender : sockets) close(sender);
    });
}

ForgedAnnouncements::~ForgedAnnouncements() = default;

}  // namespace orvale
