#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvale {

// The address that a client is counted under, from its text form: IPv4 as it is, also when mapped into IPv6, and IPv6
// by its /64, which one subscriber holds whole. An optional port, in "1.2.3.4:5" or "[::1]:5", is left out. Nothing
// for text that is no address.
std::optional<std::string> CountedAddress(std::string_view text);

// The client that the headers of a trusted proxy name: the last entry of X-Forwarded-For or, without one, of
// Forwarded, passing over the entries that trusted proxies added for each other. Nothing when they name no address.
std::optional<std::string> ForwardedClient(std::string_view forwardedFor, std::string_view forwarded,
                                           const std::set<std::string, std::less<>>& trustedProxies);

}  // namespace orvale
