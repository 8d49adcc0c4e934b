#pragma once

#include <chrono>
#include <cstddef>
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

// Stands between the HLS demuxer of GStreamer 1.22 and the network, for two of its faults. That demuxer does its own
// downloading and offers no hook into it, so the playlist that it is given is rewritten: every playlist, segment,
// fragment and key then comes through a server on loopback.
// - It reads out of bounds when an fMP4 fragment ends inside its `moof` or `moov` box, so only whole boxes are handed
//   on.
// - A seek cancels the download under way, and the cancelled transfer's late notices are taken for those of the next.
//   The relay tells when no transfer is under way, and holds back new ones while a seek reaches the demuxer.
class FragmentRelay {
public:
    ~FragmentRelay();

    // For every element that joins the player; it picks out an HLS demuxer. The relay must outlive its streaming.
    void Guard(GstElement& element);

    // When no transfer has been under way for a moment (always, for a movie that is not HLS), holds every request that
    // comes from now on until Release, and says so.
    bool HoldWhenQuiet();
    // The same without waiting for quiet.
    void Hold();
    void Release();

private:
    using Clock = std::chrono::steady_clock;
    struct FirstPlaylist;
    struct Exchange;
    struct Destination {
        std::string url;
        // Whether its boxes are to be whole: for the fragments of an fMP4 playlist that is not encrypted.
        bool checked = true;
    };

    GstPadProbeReturn Collect(FirstPlaylist& playlist, GstPad& pad, GstPadProbeInfo& info);
    Result<std::string> Reroute(std::string_view playlist, const std::string& base);
    Result<std::string> Route(std::string url, bool checked);
    std::optional<Destination> Find(std::string_view path);

    void Serve();
    // False while the exchange goes on.
    bool Advance(Exchange& exchange, HttpClient& http);
    Result<> Answer(Exchange& exchange, const HttpResponse& response);
    bool Holding();
    void NoteTransfers(std::size_t count);

    // Other programs on the machine cannot guess the paths.
    const std::string prefix = "/" + RandomHex(16) + "/";
    std::mutex mutex;
    std::vector<Destination> destinations;
    std::optional<LoopbackListener> listener;
    std::thread thread;
    // Requests accepted and not yet answered, held ones included.
    std::size_t transfers = 0;
    Clock::time_point lastTransfer;
    bool holding = false;
};

}  // namespace orvale
