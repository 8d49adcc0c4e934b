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

// The address itself, in one spelling for each: IPv4 also when mapped into IPv6, and IPv6 whole. A trusted proxy is
// known by this, since the others of its /64 may be anybody's.
std::optional<std::string> ExactAddress(std::string_view text);

// The one header in which the trusted proxies name the client. The other one is the client's own to write, so it is
// never read.
enum class ForwardedHeader { XForwardedFor, Forwarded };

// The client that the header of a trusted proxy names, as it is counted: the last entry that no trusted proxy added
// for another. Nothing when the header names no address.
std::optional<std::string> ForwardedClient(std::string_view header, ForwardedHeader kind,
                                           const std::set<std::string, std::less<>>& trustedProxies);

}  // namespace orvale
