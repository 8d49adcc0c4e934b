/*
 * Limits a GStreamer queue by picture count and tells when it has filled. Watch hangs Inspect on
 * the queue's sink pad, where passing events set and clear the atomic `ended`; Full reads that
 * flag first and then compares the queue's level with `size`.
 */
#include "platform/movie/picture_reserve.h"

namespace orvale {

void PictureReserve::Watch(GstElement& queue, guint pictures) {
    // Zero switches the byte and time limits off, so large pictures cannot fill the queue early.
    g_object_set(&queue, "max-size-buffers", pictures, "max-size-bytes", 0u, "max-size-time", guint64{0}, nullptr);
    {
        const std::scoped_lock lock(mutex);
        watched.reset(GST_ELEMENT(gst_object_ref(&queue)));
        size = pictures;
    }
    const gst::Pad input(gst_element_get_static_pad(&queue, "sink"));
    gst_pad_add_probe(
        input.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            return static_cast<PictureReserve*>(data)->Inspect(*info);
        },
        this, nullptr);
}

bool PictureReserve::Full() const {
    // After the end of the stream the level can no longer rise to `size`.
    if (ended) return true;
    const std::scoped_lock lock(mutex);
    if (!watched) return true;
    guint level = 0;
    g_object_get(watched.get(), "current-level-buffers", &level, nullptr);
    return level >= size;
}

GstPadProbeReturn PictureReserve::Inspect(GstPadProbeInfo& info) {
    const GstEvent* event = gst_pad_probe_info_get_event(&info);
    if (event->type == GST_EVENT_EOS) ended = true;
    if (event->type == GST_EVENT_FLUSH_STOP) ended = false;
    return GST_PAD_PROBE_OK;
}

}  // namespace orvale
