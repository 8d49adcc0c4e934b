#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/crypto/random.h"
#include "platform/http/http_client.h"
#include "platform/movie/gstreamer.h"
#include "platform/movie/loopback_http.h"

namespace orvale {

// Keeps damaged fMP4 fragments from the HLS demuxer of GStreamer 1.22, which reads out of bounds when one ends inside
// its `moof` or `moov` box. That demuxer does its own downloading and offers no hook into it, so the playlist that it
// is given is rewritten: fragments, and the playlists that may name some, come through a server on loopback, which
// hands on only whole boxes. TS segments are fetched directly, and a plain playlist of them starts no server.
class FragmentRelay {
public:
    ~FragmentRelay();

    // For every element that joins the player; it picks out an HLS demuxer. The relay must outlive its streaming.
    void Guard(GstElement& element);

private:
    struct FirstPlaylist;
    struct Exchange;

    GstPadProbeReturn Collect(FirstPlaylist& playlist, GstPad& pad, GstPadProbeInfo& info);
    Result<std::string> Reroute(std::string_view playlist, const std::string& base);
    Result<std::string> Route(std::string url);
    std::optional<std::string> Destination(std::string_view path);

    void Serve();
    // False while the exchange goes on.
    bool Advance(Exchange& exchange, HttpClient& http);
    Result<> Answer(Exchange& exchange, const HttpResponse& response);

    // Other programs on the machine cannot guess the paths.
    const std::string prefix = "/" + RandomHex(16) + "/";
    std::mutex mutex;
    std::vector<std::string> destinations;
    std::optional<LoopbackListener> listener;
    std::thread thread;
};

}  // namespace orvale
