#pragma once

#include <atomic>
#include <mutex>

#include "platform/movie/gstreamer.h"

namespace orvale {

// The decoded pictures that wait in front of the picture sink. A movie that plays the moment its first picture is
// ready has none in hand, and the first slow picture after it is late; so the clock waits until the queue is full.
class PictureReserve {
public:
    // For the queue in front of the picture sink, which then holds `pictures`.
    void Watch(GstElement& queue, guint pictures);

    // Whether the queue is full, or holds the last picture of the movie. True when no queue is watched.
    bool Full() const;

private:
    GstPadProbeReturn Inspect(GstPadProbeInfo& info);

    mutable std::mutex mutex;
    gst::Element watched;
    guint size = 0;
    std::atomic<bool> ended = false;
};

}  // namespace orvale
