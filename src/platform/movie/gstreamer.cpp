/*
 * Turns GStreamer's error reports into Results and gives each element it makes a single owner, so
 * callers neither free a GError nor sink a floating reference.
 */
#include "platform/movie/gstreamer.h"

namespace orvale::gst {
namespace {

using OwnedError = CHandle<GError, g_error_free>;

Result<> Start() {
    // Has to precede gst_init_check, or GStreamer puts its own handler on segmentation faults
    // while it loads plug-ins.
    gst_segtrap_set_enabled(false);
    GError* raw = nullptr;
    if (gst_init_check(nullptr, nullptr, &raw)) return {};
    const OwnedError error(raw);
    return Fail("gst_init_check: {}", error ? error->message : "failed");
}

}  // namespace

Result<> Initialise() {
    // Callers on other threads wait while the first one runs Start. A failure is kept too, so no
    // later call tries again.
    static const Result<> outcome = Start();
    return outcome;
}

void StopAndUnref(GstElement* pipeline) {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

Result<Element> MakeElement(const char* factory) {
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element) return Fail("gst_element_factory_make: the element {} is not installed", factory);
    return Element(GST_ELEMENT(gst_object_ref_sink(element)));
}

Result<Pipeline> ParsePipeline(const char* description) {
    GError* raw = nullptr;
    // With this flag a faulty description yields null rather than a partly built pipeline, so
    // testing the pointer is enough.
    GstElement* pipeline = gst_parse_launch_full(description, nullptr, GST_PARSE_FLAG_FATAL_ERRORS, &raw);
    const OwnedError error(raw);
    if (!pipeline) return Fail("gst_parse_launch: {}", error ? error->message : "failed");
    return Pipeline(GST_ELEMENT(gst_object_ref_sink(pipeline)));
}

Error ErrorOf(GstMessage& message) {
    GError* raw = nullptr;
    gst_message_parse_error(&message, &raw, nullptr);
    const OwnedError error(raw);
    return Fail("{}: {}", GST_MESSAGE_SRC_NAME(&message), error->message);
}

}  // namespace orvale::gst
