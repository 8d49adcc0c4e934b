#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/movie/gstreamer.h"

namespace orvale {

// Holds back the end of a short movie until it has properly begun, for GStreamer 1.22 loses two races there.
//   - When one track ends before the other has begun, decodebin3 discards it, then hangs, or crashes as it is stopped.
//   - When the last segment is in before the HLS demuxer has made its outputs, that reports a failed download.
class EndGate {
public:
    // Before the player starts. The gate must outlive its streaming.
    void Guard(GstElement& player);
    // For every element that joins the player; it picks out the parser inside an HLS demuxer.
    static void GuardSegmentParser(GstElement& element);

private:
    struct Input {
        // Of buffers, gaps and ends.
        int arrivals = 0;
        std::thread::id feeder;
    };

    void GuardInput(GstPad& pad);
    void Pass(GstPad& pad, GstPadProbeInfo& info);

    std::mutex mutex;
    std::condition_variable changed;
    std::map<GstPad*, Input> inputs;
};

}  // namespace orvale
