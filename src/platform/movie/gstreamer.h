#pragma once

#include <gst/gst.h>

#include <memory>

#include "runtime/core/result.h"

// Owner types for GStreamer's handles, shared by movies and calls. For source files of the platform only.
namespace orvale::gst {

// Starts GStreamer once per process, from any thread. The first call reads the plug-in registry, which can take
// seconds, so the main loop never makes it.
Result<> Initialise();

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};

// Holds one full reference to a GObject: an element, a pad, a bus, a clock.
template <class T>
using Owned = std::unique_ptr<T, FreeWith<g_object_unref>>;

using Element = Owned<GstElement>;
using Pad = Owned<GstPad>;
using Bus = Owned<GstBus>;
using Buffer = std::unique_ptr<GstBuffer, FreeWith<gst_buffer_unref>>;
using Caps = std::unique_ptr<GstCaps, FreeWith<gst_caps_unref>>;
using Message = std::unique_ptr<GstMessage, FreeWith<gst_message_unref>>;
using Promise = std::unique_ptr<GstPromise, FreeWith<gst_promise_unref>>;
using Query = std::unique_ptr<GstQuery, FreeWith<gst_query_unref>>;
using Sample = std::unique_ptr<GstSample, FreeWith<gst_sample_unref>>;
using Structure = std::unique_ptr<GstStructure, FreeWith<gst_structure_free>>;
using String = std::unique_ptr<gchar, FreeWith<g_free>>;

// Brings a pipeline to rest before letting go of it. That waits for its threads, so never on the main loop.
void StopAndUnref(GstElement* pipeline);
using Pipeline = std::unique_ptr<GstElement, FreeWith<StopAndUnref>>;

// The result holds a full reference, not a floating one: a bin that it is added to takes its own.
Result<Element> MakeElement(const char* factory);
// From a description in the syntax of gst-launch.
Result<Pipeline> ParsePipeline(const char* description);

// The text of an error message from a bus, with the name of the element that posted it.
Error ErrorOf(GstMessage& message);

}  // namespace orvale::gst
