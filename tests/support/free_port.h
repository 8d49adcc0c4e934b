#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>

#include "platform/lan/lan_server.h"

namespace orvale {

// A UDP port that was free a moment ago, for when several sides must be told it before any of them listens. It is
// drawn from below the ports that the system hands to sockets that ask for any port, which the sockets of this and
// of the other tests that run beside it do all the time; one of those would otherwise take it now and then before the
// side that it was chosen for listens.
inline std::uint16_t FreeUdpPort() {
    int firstEphemeral = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> firstEphemeral;
    if (firstEphemeral > 2048) {
        static std::minstd_rand draw{std::random_device()()};
        std::uniform_int_distribution<int> below(std::max(1024, firstEphemeral - 12000), firstEphemeral - 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto port = static_cast<std::uint16_t>(below(draw));
            if (LanServer{MainQueue()}.Listen(port)) return port;
        }
    }
    LanServer probe{MainQueue()};
    return probe.Listen(0) ? probe.Port() : 0;
}

}  // namespace orvale
