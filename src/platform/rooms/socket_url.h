#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace orvale {

struct HostAndPort {
    // An IPv6 address is without its brackets.
    std::string host;
    std::uint16_t port = 0;
};

// "host:port" or "[v6]:port"; the port may be left out where there is a default.
Result<HostAndPort> ParseHostAndPort(std::string_view text, std::optional<std::uint16_t> defaultPort = std::nullopt);
std::string ToString(const HostAndPort& address);

// "localhost" or a loopback address.
bool IsLoopbackHost(const std::string& host);

struct SocketUrl {
    bool secure = true;
    HostAndPort address;
    // The path and the query.
    std::string target;
};

// Fails unless it is wss://, or ws:// with a loopback host.
Result<SocketUrl> ParseSocketUrl(std::string_view url);

}  // namespace orvale
