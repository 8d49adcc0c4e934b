/*
 * Converts IPv4 addresses between text and numbers in network byte order, and asks the kernel
 * which local address a route to a given host would use.
 */
#include "platform/lan/lan_address.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvale {
namespace {

constexpr std::string_view kMappedPrefix = "::ffff:";

}  // namespace

Result<std::uint32_t> ParseLanAddress(std::string_view text) {
    const std::string dotted(text.starts_with(kMappedPrefix) ? text.substr(kMappedPrefix.size()) : text);
    in_addr address{};
    if (inet_pton(AF_INET, dotted.c_str(), &address) != 1) return Fail("\"{}\" is not an IPv4 address", text);
    return address.s_addr;
}

Result<std::uint32_t> LocalLanAddressTowards(std::uint32_t remote, std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return Fail("socket: {}", std::strerror(errno));
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {remote}};
    sockaddr_in local{};
    socklen_t size = sizeof local;
    // Connecting a datagram socket just sets its peer, but for that the kernel picks a route and a
    // source address, which getsockname then reads.
    const bool found = connect(probe, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&local), &size) == 0;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    close(probe);
    if (!found) return Fail("no route to {}: {}", FormatLanAddress(remote), std::strerror(error));
    return local.sin_addr.s_addr;
}

std::string FormatLanAddress(std::uint32_t address) {
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    return fmt::format("{}{}", kMappedPrefix, dotted);
}

}  // namespace orvale
