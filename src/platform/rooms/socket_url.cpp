/*
 * Splits a WebSocket URL into security, host, port and target, and refuses unencrypted URLs unless
 * the host is this machine. ParseSocketUrl cuts off the scheme and target and leaves the rest to
 * ParseHostAndPort, which strips the brackets of an IPv6 address; ToString puts them back.
 */
#include "platform/rooms/socket_url.h"

#include <arpa/inet.h>

#include <algorithm>

#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {

Result<HostAndPort> ParseHostAndPort(std::string_view text, std::optional<std::uint16_t> defaultPort) {
    std::string_view host = text;
    std::optional<int> port = defaultPort;
    // "[::1]:8080" splits at its last colon, while "[::1]" ends in a bracket and takes the default
    // port. A bare "::1" splits into ":" and "1", and the colon left in the host gets it refused.
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos && !text.ends_with(']')) {
        host = text.substr(0, colon);
        port = ParseInt(text.substr(colon + 1));
    }
    const bool bracketed = host.starts_with('[') && host.ends_with(']');
    if (bracketed) host = host.substr(1, host.size() - 2);
    if (host.empty() || host.find_first_of(bracketed ? "[]@" : "[]@:") != std::string_view::npos) {
        return Fail("the host is missing or malformed");
    }
    if (!port || !std::in_range<std::uint16_t>(*port)) return Fail("the port is missing or malformed");
    return HostAndPort{std::string(host), static_cast<std::uint16_t>(*port)};
}

std::string ToString(const HostAndPort& address) {
    if (Contains(address.host, ":")) return fmt::format("[{}]:{}", address.host, address.port);
    return fmt::format("{}:{}", address.host, address.port);
}

bool IsLoopbackHost(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == IN_LOOPBACKNET;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return ToLowerAscii(host) == "localhost";
}

Result<SocketUrl> ParseSocketUrl(std::string_view url) {
    const bool secure = url.starts_with("wss://");
    if (!secure && !url.starts_with("ws://")) return Fail("the URL is neither wss:// nor ws://");
    // Control characters such as line breaks count as blanks. The unsigned type keeps bytes from
    // 128 up from comparing as negative.
    if (std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; })) return Fail("the URL holds a blank");

    const std::string_view rest = url.substr(url.find("//") + 2);
    const std::size_t targetStart = std::min(rest.find_first_of("/?"), rest.size());
    const Result<HostAndPort> address = ParseHostAndPort(rest.substr(0, targetStart), secure ? 443 : 80);
    if (!address) return address.Failure();
    if (!secure && !IsLoopbackHost(address->host)) return Fail("plain ws:// is for loopback only");

    std::string target(rest.substr(targetStart));
    if (!target.starts_with('/')) target.insert(0, "/");
    return SocketUrl{secure, *address, std::move(target)};
}

}  // namespace orvale
