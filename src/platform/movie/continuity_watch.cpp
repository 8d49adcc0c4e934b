/*
 * Probes the inputs of a movie's decoders for missing data. Each probe keeps its pad's segment and
 * passes buffers to Inspect, which posts an error at a hole in the pictures and, for either track,
 * notes how far into the movie the data has come. EndsBefore compares that point with the movie's
 * length; a mutex guards it, since the decoders' streaming threads write it.
 */
#include "platform/movie/continuity_watch.h"

#include <algorithm>

namespace orvale {
namespace {

// Wide enough for the rounding of playlists and for a camera that skipped a few frames.
constexpr GstClockTimeDiff kTolerance = 300 * GST_MSECOND;

GstClockTime DurationOf(const GstBuffer& buffer) {
    return GST_BUFFER_DURATION_IS_VALID(&buffer) ? buffer.duration : 0;
}

// Running time goes on across a playlist's discontinuities, and decoding order has no holes of its own.
std::optional<GstClockTimeDiff> DecodingTime(const GstSegment& segment, const GstBuffer& buffer) {
    guint64 time = 0;
    const int sign = gst_segment_to_running_time_full(&segment, GST_FORMAT_TIME, GST_BUFFER_DTS_OR_PTS(&buffer), &time);
    if (sign == 0) return std::nullopt;
    return sign * static_cast<GstClockTimeDiff>(time);
}

void PostHole(GstPad& pad, GstClockTimeDiff hole) {
    const gst::Element decoder(gst_pad_get_parent_element(&pad));
    GST_ELEMENT_ERROR(decoder.get(), STREAM, DEMUX,
                      ("%" G_GINT64_FORMAT " ms of the movie are missing", GST_TIME_AS_MSECONDS(hole)), (nullptr));
}

}  // namespace

// One for each watched decoder, freed with its probe. Until a segment event fills in the segment,
// its format is not time and buffers are ignored.
struct ContinuityWatch::Probe {
    ContinuityWatch& watch;
    Track track;
    GstSegment segment{};
    std::optional<GstClockTimeDiff> expected;
};

void ContinuityWatch::Watch(GstElement& decoder, Track track) {
    const gst::Pad input(gst_element_get_static_pad(&decoder, "sink"));
    // Flush events need their own flag, as the downstream mask leaves them out. Without them a
    // seek forwards would look like a hole.
    gst_pad_add_probe(
        input.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
        [](GstPad* pad, GstPadProbeInfo* info, gpointer data) {
            auto& probe = *static_cast<Probe*>(data);
            return probe.watch.Inspect(probe, *pad, *info);
        },
        new Probe{*this, track}, [](gpointer data) { delete static_cast<Probe*>(data); });
}

bool ContinuityWatch::EndsBefore(GstClockTime length) const {
    const std::scoped_lock lock(mutex);
    // Of 60 s, 59.8 s is not short but 50 s is; with nothing arrived the answer is no.
    return arrivedUntil && *arrivedUntil + kTolerance < length;
}

GstPadProbeReturn ContinuityWatch::Inspect(Probe& probe, GstPad& pad, GstPadProbeInfo& info) {
    if (info.type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = gst_pad_probe_info_get_event(&info);
        if (event->type == GST_EVENT_SEGMENT) gst_event_copy_segment(event, &probe.segment);
        if (event->type == GST_EVENT_FLUSH_STOP) probe.expected.reset();
    } else if ((info.type & GST_PAD_PROBE_TYPE_BUFFER) && probe.segment.format == GST_FORMAT_TIME) {
        const GstBuffer& buffer = *gst_pad_probe_info_get_buffer(&info);
        NoteArrival(probe.segment, buffer);
        const auto time = DecodingTime(probe.segment, buffer);
        if (time && probe.track == Track::Picture) {
            // The first buffer, also after a flush, is its own expectation and shows no hole. If
            // 10.0 s was expected, 10.2 s passes and 16 s is a hole of 6 s; overlaps are negative
            // and pass.
            const GstClockTimeDiff hole = *time - probe.expected.value_or(*time);
            if (hole > kTolerance) PostHole(pad, hole);
            probe.expected = *time + DurationOf(buffer);
        }
    }
    return GST_PAD_PROBE_OK;
}

void ContinuityWatch::NoteArrival(const GstSegment& segment, const GstBuffer& buffer) {
    guint64 time = 0;
    if (gst_segment_to_stream_time_full(&segment, GST_FORMAT_TIME, buffer.pts, &time) <= 0) return;
    const std::scoped_lock lock(mutex);
    // Buffers arrive in decoding order, so a later one may show earlier.
    arrivedUntil = std::max(arrivedUntil.value_or(0), time + DurationOf(buffer));
}

}  // namespace orvale
