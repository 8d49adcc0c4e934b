/*
 * Turns the text of an address, or of a proxy's header, into the string that a client is counted
 * or recognised by. ParseAddress does the reading for both forms: ExactAddress keeps the whole
 * address, and CountedAddress shortens IPv6 to its network. ForwardedClient needs both, the exact
 * one to recognise proxies and the counted one for its answer.
 */
#include "room_server/source_address.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/network_v6.hpp>

#include <ranges>
#include <vector>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

namespace ip = boost::asio::ip;

constexpr int kSubscriberPrefix = 64;

// "[v6]:port" and "[v6]" lose their brackets and port, "v4:port" its port; a bare IPv6 address has several colons.
std::string_view WithoutPort(std::string_view text) {
    // "[::1]:5" gives "::1". Without a closing bracket the result is empty, which then fails to
    // parse.
    if (text.starts_with('[')) {
        const std::size_t end = text.find(']');
        return end == std::string_view::npos ? std::string_view() : text.substr(1, end - 1);
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
        return text.substr(0, colon);
    }
    return text;
}

// The value of the "for" parameter of one Forwarded element, without its quotes.
std::string ForwardedFor(std::string_view element) {
    for (const std::string& pair : Split(element, ";")) {
        const std::string_view trimmed = Trim(pair);
        const std::size_t equals = trimmed.find('=');
        // The parameter's name is matched in any case, and the first match wins. An element such
        // as for="[::1]:5";proto=https gives [::1]:5, with the port left for ParseAddress to drop.
        if (equals == std::string_view::npos || ToLowerAscii(Trim(trimmed.substr(0, equals))) != "for") continue;
        std::string_view value = Trim(trimmed.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

// IPv4 mapped into IPv6 is IPv4.
std::optional<ip::address> ParseAddress(std::string_view text) {
    boost::system::error_code error;
    const ip::address address = ip::make_address(std::string(WithoutPort(Trim(text))), error);
    if (error) return std::nullopt;
    // Otherwise one IPv4 client would have two spellings, and so two counts, depending on the kind
    // of socket it came through.
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    }
    return address;
}

}  // namespace

std::optional<std::string> CountedAddress(std::string_view text) {
    const std::optional<ip::address> address = ParseAddress(text);
    if (!address) return std::nullopt;
    if (address->is_v4()) return address->to_string();
    // The lower 64 bits become zero and the text ends in "/64", so all addresses of one network
    // give the same string.
    return ip::make_network_v6(address->to_v6(), kSubscriberPrefix).canonical().to_string();
}

std::optional<std::string> ExactAddress(std::string_view text) {
    const std::optional<ip::address> address = ParseAddress(text);
    if (!address) return std::nullopt;
    return address->to_string();
}

std::optional<std::string> ForwardedClient(std::string_view header, ForwardedHeader kind,
                                           const std::set<std::string, std::less<>>& trustedProxies) {
    const std::vector<std::string> entries = Split(header, ",");
    // Read from the right, because each proxy appends the address it saw. With "a, b, p", where
    // only p is trusted, p is skipped and b is the answer; a is whatever b chose to send.
    for (const std::string& entry : std::views::reverse(entries)) {
        const std::string named = kind == ForwardedHeader::Forwarded ? ForwardedFor(entry) : entry;
        const std::optional<std::string> address = ExactAddress(named);
        // The walk stops at an entry that is no address, rather than believing what stands to the
        // left of it.
        if (!address) return std::nullopt;
        if (!trustedProxies.contains(*address)) return CountedAddress(named);
    }
    return std::nullopt;
}

}  // namespace orvale
