#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/movie/gstreamer.h"
#include "runtime/core/main_queue.h"
#include "runtime/core/object.h"

namespace orvale {

// GStreamer hands data to its own threads under locks of GLib's, which the thread sanitizer cannot see. HandOver before
// giving it away and TakeOver on the thread that receives it, or that releases it, tell the sanitizer of that order.
void HandOver(void* data);
void TakeOver(void* data);

// What the pipelines of one call share: the queue of the thread they live on, and a time zero on the system clock, so
// that a buffer's time stamp means the same in each of them.
struct PipelineContext {
    MainQueue work;
    GstClockTime baseTime = 0;

    static PipelineContext StartingNow(MainQueue work);
};

// A pipeline that runs in real time. Media thread only.
class LivePipeline : public Object {
public:
    using FailureHandler = std::function<void(const Error&)>;
    using SampleHandler = std::function<void(GstSample&)>;

    // `onFailure` runs on the media thread, and may destroy the pipeline.
    static Result<std::unique_ptr<LivePipeline>> Parse(const PipelineContext& context, const std::string& description,
                                                       FailureHandler onFailure);

    Result<> Play();
    GstBin* Bin() const { return GST_BIN(pipeline.get()); }
    // The description must have given an element that name.
    gst::Element Find(const char* name) const;
    // Calls the handler on a streaming thread with whatever reaches that appsink, until the pipeline is destroyed.
    void OnSample(const char* sinkName, SampleHandler handler);

private:
    LivePipeline(const PipelineContext& context, gst::Pipeline parsed, FailureHandler failureHandler);

    void Dispatch(GstMessage& message);

    MainQueue work;
    FailureHandler onFailure;
    gst::Pipeline pipeline;  // last, so that its threads stop while the rest is whole
};

}  // namespace orvale
