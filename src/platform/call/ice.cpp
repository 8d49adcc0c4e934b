#include "platform/call/ice.h"

#include <glib.h>

#include "platform/movie/gstreamer.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

std::string Escape(const std::string& text) {
    return gst::String(g_uri_escape_string(text.c_str(), nullptr, FALSE)).get();
}

bool IsOnLoopback(const std::string& url) {
    const CHandle<GUri, g_uri_unref> uri(g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr));
    const char* host = uri ? g_uri_get_host(uri.get()) : nullptr;
    if (!host) return false;
    const std::string name = ToLowerAscii(host);
    return name == "localhost" || name == "::1" || (name.starts_with("127.") && g_hostname_is_ip_address(host));
}

}  // namespace

Result<std::string> IceServerUri(const IceServer& server) {
    const std::size_t colon = server.url.find(':');
    if (colon == std::string::npos) return Error{"an ICE server's address has no scheme"};
    const std::string scheme = ToLowerAscii(server.url.substr(0, colon));
    std::string_view place = std::string_view(server.url).substr(colon + 1);
    if (place.starts_with("//")) place.remove_prefix(2);

    if (scheme == "stun") return fmt::format("stun://{}", place);
    if (scheme != "turn" && scheme != "turns") return Error{"an ICE server is not stun:, turn: or turns:"};
    if (server.userName.empty()) return fmt::format("{}://{}", scheme, place);
    return fmt::format("{}://{}:{}@{}", scheme, Escape(server.userName), Escape(server.credential), place);
}

std::string IceLocalAddress(const CallNetwork& network) {
    return network.localAddress.empty() && IsOnLoopback(network.signalingUrl) ? "127.0.0.1" : network.localAddress;
}

}  // namespace orvale
