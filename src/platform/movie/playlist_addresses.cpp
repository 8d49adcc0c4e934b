/*
 * Rewrites the addresses in an HLS playlist line by line. ReplaceAddresses finds at most one
 * address in a line, resolves it against the base, hands it to the callback and splices the result
 * in; the first failure ends the whole run.
 */
#include "platform/movie/playlist_addresses.h"

#include <optional>

#include "platform/http/url.h"
#include "platform/movie/gstreamer.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// A part of `line`.
std::optional<std::string_view> AddressIn(std::string_view line) {
    constexpr std::string_view kAttribute = "URI=\"";
    if (line.empty()) return std::nullopt;
    if (!line.starts_with('#')) return line;
    const std::size_t attribute = line.find(kAttribute);
    // From `#EXT-X-KEY:METHOD=AES-128,URI="k.bin"` this leads to `k.bin`. Other tags and comments
    // hold no address.
    if (!line.starts_with("#EXT-X-") || attribute == line.npos) return std::nullopt;
    line.remove_prefix(attribute + kAttribute.size());
    return line.substr(0, line.find('"'));
}

}  // namespace

Result<std::string> ResolveAddress(const std::string& base, std::string_view reference) {
    const auto flags = GUriFlags(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED);
    const gst::String url(g_uri_resolve_relative(base.c_str(), std::string(reference).c_str(), flags, nullptr));
    // An empty reference would resolve to the base itself, so it is refused separately.
    if (!url || reference.empty()) return Fail("the playlist holds a malformed address");
    return TransportUrl(url.get());
}

Result<std::string> ReplaceAddresses(std::string_view playlist, const std::string& base,
                                     const std::function<Result<std::string>(std::string url)>& replace) {
    std::string replaced;
    for (const std::string& untrimmed : Split(WithoutByteOrderMark(playlist), "\n")) {
        std::string line(Trim(untrimmed));
        if (const auto address = AddressIn(line)) {
            Result<std::string> url = ResolveAddress(base, *address);
            if (url) url = replace(*url);
            if (!url) return url;
            // The address is a view into `line`, so the pointer difference is its offset. The view
            // is stale after this.
            line.replace(address->data() - line.data(), address->size(), *url);
        }
        replaced += line + '\n';
    }
    return replaced;
}

}  // namespace orvale
