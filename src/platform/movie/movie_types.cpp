/*
 * Turns each kind of movie source into one URI, or into a failure that rests in the source until
 * MoviePlayer::Open returns it.
 */
#include "platform/movie/movie_types.h"

#include "platform/http/url.h"
#include "platform/movie/gstreamer.h"

namespace orvale {

MovieSource MovieSource::Stream(std::string_view url) {
    return MovieSource(TransportUrl(url));
}

MovieSource MovieSource::File(const std::filesystem::path& file) {
    if (file.empty()) return MovieSource(Fail("the movie has no file name"));
    // A relative path has no file URI, hence absolute; null means the name could not be converted.
    const gst::String uri(g_filename_to_uri(std::filesystem::absolute(file).c_str(), nullptr, nullptr));
    if (!uri) return MovieSource(Fail("g_filename_to_uri: {} is no file name", file.string()));
    return MovieSource(std::string(uri.get()));
}

MovieSource MovieSource::Playlist(std::string_view text) {
    const gst::String encoded(g_base64_encode(reinterpret_cast<const guchar*>(text.data()), text.size()));
    return MovieSource(fmt::format("data:application/x-hls;base64,{}", encoded.get()));
}

}  // namespace orvale
