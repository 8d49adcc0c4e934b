#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/movie/gstreamer.h"

namespace orvale {

// Holds back the stop of a stream that has only just been opened. The HLS demuxer of GStreamer 1.22 tells its download
// thread to end and then waits for it; a thread that is still starting misses the word, and the wait never ends.
class StopGate {
public:
    // For every element that joins the player.
    void Note(GstElement& element) {
        const std::string_view type = G_OBJECT_TYPE_NAME(&element);
        const std::scoped_lock lock(mutex);
        if (type == "GstHLSDemux2") safeFrom = std::chrono::steady_clock::now() + kStartLimit;
        // The demuxer makes a parser for the first data that it has downloaded.
        if (type == "GstParseBin") safeFrom.reset();
        changed.notify_all();
    }

    void AwaitSafeMoment() {
        std::unique_lock lock(mutex);
        if (const auto limit = safeFrom) changed.wait_until(lock, *limit, [this] { return !safeFrom; });
    }

private:
    // For a stream that delivers nothing.
    static constexpr std::chrono::seconds kStartLimit{3};

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::chrono::steady_clock::time_point> safeFrom;
};

}  // namespace orvale
