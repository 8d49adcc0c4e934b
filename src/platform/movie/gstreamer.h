#pragma once

#include <gst/gst.h>

#include "platform/c_handle.h"
#include "runtime/core/result.h"

// Owner types for GStreamer's handles, shared by movies and calls. For source files of the platform only.
namespace orvale::gst {

// Starts GStreamer once per process, from any thread. The first call reads the plug-in registry, which can take
// seconds, so the main loop never makes it.
Result<> Initialise();

// Holds one full reference to a GObject: an element, a pad, a bus, a clock.
template <class T>
using Owned = CHandle<T, g_object_unref>;

using Element = Owned<GstElement>;
using Pad = Owned<GstPad>;
using Bus = Owned<GstBus>;
using Buffer = CHandle<GstBuffer, gst_buffer_unref>;
using Caps = CHandle<GstCaps, gst_caps_unref>;
using Message = CHandle<GstMessage, gst_message_unref>;
using Promise = CHandle<GstPromise, gst_promise_unref>;
using Query = CHandle<GstQuery, gst_query_unref>;
using Sample = CHandle<GstSample, gst_sample_unref>;
using Structure = CHandle<GstStructure, gst_structure_free>;
using String = CHandle<gchar, g_free>;

// Brings a pipeline to rest before letting go of it. That waits for its threads, so never on the main loop.
void StopAndUnref(GstElement* pipeline);
using Pipeline = CHandle<GstElement, StopAndUnref>;

// The result holds a full reference, not a floating one: a bin that it is added to takes its own.
Result<Element> MakeElement(const char* factory);
// From a description in the syntax of gst-launch.
Result<Pipeline> ParsePipeline(const char* description);

// The text of an error message from a bus, with the name of the element that posted it.
Error ErrorOf(GstMessage& message);

}  // namespace orvale::gst
