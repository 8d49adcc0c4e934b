/*
 * Delays data in a player's streaming threads by waiting inside pad probes. Guard finds the
 * decodebin3 and watches its inputs, existing and later ones; Pass counts what arrives on each and
 * holds an end of stream until the other inputs have begun. GuardSegmentParser separately makes
 * the first buffer from a parser inside an HLS demuxer wait for that demuxer's outputs. Both waits
 * are limited, after which the data goes on.
 */
#include "platform/movie/end_gate.h"

#include <algorithm>
#include <chrono>
#include <string_view>

namespace orvale {
namespace {

// The second arrival shows that the first has been dealt with.
constexpr int kBegun = 2;
// For a track that never begins.
constexpr std::chrono::seconds kPatience(5);
// The outputs also wait for a separate sound track, which cannot arrive meanwhile.
constexpr std::chrono::milliseconds kOutputPatience(250);

bool HasOutputs(GstElement& demuxer) {
    GST_OBJECT_LOCK(&demuxer);
    const bool has = demuxer.numsrcpads > 0;
    GST_OBJECT_UNLOCK(&demuxer);
    return has;
}

GstPadProbeReturn AwaitOutputs(GstPad* pad, GstPadProbeInfo*, gpointer) {
    const gst::Element parser(gst_pad_get_parent_element(pad));
    const gst::Element demuxer(parser ? GST_ELEMENT(gst_element_get_parent(parser.get())) : nullptr);
    // The probe is removed in every case, so that only the first buffer of a pad is ever delayed.
    if (!demuxer || G_OBJECT_TYPE_NAME(demuxer.get()) != std::string_view("GstHLSDemux2")) return GST_PAD_PROBE_REMOVE;
    const auto deadline = std::chrono::steady_clock::now() + kOutputPatience;
    while (!HasOutputs(*demuxer) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return GST_PAD_PROBE_REMOVE;
}

gst::Element FindDecodingBin(GstElement& player) {
    GstIterator* matches = gst_bin_iterate_all_by_element_factory_name(GST_BIN(&player), "decodebin3");
    GValue first = G_VALUE_INIT;
    const bool found = gst_iterator_next(matches, &first) == GST_ITERATOR_OK;
    // Takes a reference of its own, since the value drops its one when it is unset.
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

void EndGate::GuardSegmentParser(GstElement& element) {
    if (G_OBJECT_TYPE_NAME(&element) != std::string_view("GstParseBin")) return;
    const auto onPadAdded = +[](GstElement*, GstPad* pad, gpointer) {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &AwaitOutputs, nullptr, nullptr);
    };
    g_signal_connect(&element, "pad-added", G_CALLBACK(onPadAdded), nullptr);
}

void EndGate::GuardInput(GstPad& pad) {
    const std::scoped_lock lock(mutex);
    // Entered before any data comes through the probe, so that a track still silent counts as not
    // begun and holds back the others' ends.
    inputs[&pad] = {};
    const auto onData = [](GstPad* input, GstPadProbeInfo* info, gpointer gate) {
        static_cast<EndGate*>(gate)->Pass(*input, *info);
        return GST_PAD_PROBE_OK;
    };
    gst_pad_add_probe(&pad, GST_PAD_PROBE_TYPE_DATA_DOWNSTREAM, onData, this, nullptr);
}

void EndGate::Pass(GstPad& pad, GstPadProbeInfo& info) {
    const bool isEvent = info.type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM;
    const GstEventType event = isEvent ? gst_pad_probe_info_get_event(&info)->type : GST_EVENT_UNKNOWN;
    const std::thread::id thread = std::this_thread::get_id();

    std::unique_lock lock(mutex);
    Input& input = inputs[&pad];
    input.feeder = thread;
    // A first buffer gives 1 and a second 2, which is kBegun. An end counts as begun at once, so
    // that two tracks waiting at their ends release each other.
    if (!isEvent || event == GST_EVENT_GAP) input.arrivals = std::min(input.arrivals + 1, kBegun);
    if (event == GST_EVENT_EOS) input.arrivals = kBegun;
    changed.notify_all();
    if (event != GST_EVENT_EOS) return;
    // Tracks that share a thread cannot race, nor wait for each other.
    const auto safe = [&](const auto& other) {
        return other.second.arrivals == kBegun || other.second.feeder == thread;
    };
    // The probe runs before the pad takes the event, so decodebin3 does not see the end while this
    // waits. The lock is released meanwhile for the other tracks' threads. After five seconds the
    // end passes regardless.
    changed.wait_for(lock, kPatience, [&] { return std::ranges::all_of(inputs, safe); });
}

}  // namespace orvale
