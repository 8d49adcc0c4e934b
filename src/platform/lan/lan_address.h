#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace orvale {

// Dotted IPv4, with or without "::ffff:", to a number in network byte order.
Result<std::uint32_t> ParseLanAddress(std::string_view text);
// The other way, always with "::ffff:".
std::string FormatLanAddress(std::uint32_t address);
// The address of this machine from which it reaches `remote`, both in network byte order; no packet is sent.
Result<std::uint32_t> LocalLanAddressTowards(std::uint32_t remote, std::uint16_t port);

}  // namespace orvale
