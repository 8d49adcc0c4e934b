#pragma once

#include <mutex>
#include <optional>

#include "platform/movie/gstreamer.h"

namespace orvale {

// Follows the timestamps that go into a movie's decoders. The demuxers pass over a segment that was cut short without a
// word; it shows only as a hole in the pictures, or as an end that comes early.
class ContinuityWatch {
public:
    enum class Track { Picture, Sound };

    // The watch must outlive the decoder's streaming. A hole is posted as the decoder's error.
    void Watch(GstElement& decoder, Track track);

    // Whether all that has arrived stops well before `length`.
    bool EndsBefore(GstClockTime length) const;

private:
    struct Probe;

    GstPadProbeReturn Inspect(Probe& probe, GstPad& pad, GstPadProbeInfo& info);
    void NoteArrival(const GstSegment& segment, const GstBuffer& buffer);

    mutable std::mutex mutex;
    std::optional<GstClockTime> arrivedUntil;
};

}  // namespace orvale
