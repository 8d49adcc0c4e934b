#pragma once

#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/movie/gstreamer.h"

namespace orvale {

// Holds back the end of each of a movie's tracks until all of them have begun. When one track of a short movie ends
// before the other has begun, decodebin3 of GStreamer 1.22 discards it, then hangs, or crashes as it is stopped.
class EndGate {
public:
    // Before the player starts. The gate must outlive its streaming.
    void Guard(GstElement& player);

private:
    void GuardInput(GstPad& pad);
    void Pass(GstPad& pad, GstPadProbeInfo& info);

    std::mutex mutex;
    std::condition_variable changed;
    // How many buffers, gaps and ends have reached each input.
    std::map<GstPad*, int> arrivals;
};

}  // namespace orvale
