#include "platform/lan/lan_address.h"

#include <arpa/inet.h>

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

std::string FormatLanAddress(std::uint32_t address) {
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, dotted, sizeof dotted);
    return fmt::format("{}{}", kMappedPrefix, dotted);
}

}  // namespace orvale
