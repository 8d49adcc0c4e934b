#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/lan/lan_discovery.h"

namespace orvale {

// Strangers on the LAN, each on a thread of its own until it is destroyed.

// One UDP socket at `from` that holds as many connections to the LAN host at 127.0.0.1 as it can, proves nothing on
// them, and opens each again as soon as the host lets it go.
class LanHog {
public:
    LanHog(std::uint16_t port, const std::string& from, std::size_t connections = 128);
    ~LanHog();

    // Connections that the host took, so far.
    int Accepted() const { return accepted; }

private:
    std::atomic<int> accepted = 0;
    std::jthread thread;
};

// One UDP socket at `from` that asks the LAN host at 127.0.0.1 for a connection `perSecond` times a second, each time
// under a new connect id, and never answers what comes back, so that every request leaves the host waiting.
class LanHalfOpener {
public:
    LanHalfOpener(std::uint16_t port, const std::string& from, int perSecond);
    ~LanHalfOpener();

    int Sent() const { return sent; }

private:
    std::atomic<int> sent = 0;
    std::jthread thread;
};

// Announcements of a host, as a listener with those settings expects them, from each of `addresses` addresses of
// loopback counting up from 127.0.0.`first`, where no host listens; each sends `perSecond` a second.
class ForgedAnnouncements {
public:
    ForgedAnnouncements(const DiscoverySettings& settings, int addresses, int perSecond, int first = 2);
    ~ForgedAnnouncements();

    int Sent() const { return sent; }

private:
    std::atomic<int> sent = 0;
    std::jthread thread;
};

}  // namespace orvale
