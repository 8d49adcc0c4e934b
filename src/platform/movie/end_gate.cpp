#include "platform/movie/end_gate.h"

#include <algorithm>
#include <chrono>

namespace orvale {
namespace {

// The second arrival shows that the first has been dealt with.
constexpr int kBegun = 2;
// For a track that never begins.
constexpr std::chrono::seconds kPatience(5);

gst::Element FindDecodingBin(GstElement& player) {
    GstIterator* matches = gst_bin_iterate_all_by_element_factory_name(GST_BIN(&player), "decodebin3");
    GValue first = G_VALUE_INIT;
    const bool found = gst_iterator_next(matches, &first) == GST_ITERATOR_OK;
    gst::Element bin(found ? GST_ELEMENT(g_value_dup_object(&first)) : nullptr);
    g_value_unset(&first);
    gst_iterator_free(matches);
    return bin;
}

}  // namespace

void EndGate::Guard(GstElement& player) {
    const gst::Element bin = FindDecodingBin(player);
    if (!bin) return;
    GuardInput(*gst::Pad(gst_element_get_static_pad(bin.get(), "sink")));
    const auto onPadAdded = +[](GstElement*, GstPad* pad, EndGate* gate) {
        if (GST_PAD_IS_SINK(pad)) gate->GuardInput(*pad);
    };
    g_signal_connect(bin.get(), "pad-added", G_CALLBACK(onPadAdded), this);
}

void EndGate::GuardInput(GstPad& pad) {
    const std::scoped_lock lock(mutex);
    arrivals[&pad] = 0;
    const auto onData = [](GstPad* input, GstPadProbeInfo* info, gpointer gate) {
        static_cast<EndGate*>(gate)->Pass(*input, *info);
        return GST_PAD_PROBE_OK;
    };
    gst_pad_add_probe(&pad, GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM, onData, this, nullptr);
}

void EndGate::Pass(GstPad& pad, GstPadProbeInfo& info) {
    const bool isEvent = info.type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM;
    const GstEventType event = isEvent ? gst_pad_probe_info_get_event(&info)->type : GST_EVENT_UNKNOWN;
    if (isEvent && event != GST_EVENT_EOS && event != GST_EVENT_GAP) return;

    std::unique_lock lock(mutex);
    int& count = arrivals[&pad];
    count = event == GST_EVENT_EOS ? kBegun : std::min(count + 1, kBegun);
    changed.notify_all();
    if (event != GST_EVENT_EOS) return;
    changed.wait_for(lock, kPatience, [this] {
        return std::ranges::all_of(arrivals, [](const auto& input) { return input.second == kBegun; });
    });
}

}  // namespace orvale
