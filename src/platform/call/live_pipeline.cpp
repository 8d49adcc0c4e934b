#include "platform/call/live_pipeline.h"

#include <gst/app/gstappsink.h>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#include <sanitizer/tsan_interface.h>
#define ORVALE_THREAD_SANITIZER 1
#endif
#endif

namespace orvale {

void HandOver([[maybe_unused]] void* data) {
#ifdef ORVALE_THREAD_SANITIZER
    __tsan_release(data);
#endif
}

void TakeOver([[maybe_unused]] void* data) {
#ifdef ORVALE_THREAD_SANITIZER
    __tsan_acquire(data);
#endif
}

namespace {

gst::Owned<GstClock> SystemClock() {
    return gst::Owned<GstClock>(gst_system_clock_obtain());
}

}  // namespace

PipelineContext PipelineContext::StartingNow(MainQueue work) {
    return {std::move(work), gst_clock_get_time(SystemClock().get())};
}

Result<std::unique_ptr<LivePipeline>> LivePipeline::Parse(const PipelineContext& context,
                                                          const std::string& description, FailureHandler onFailure) {
    Result<gst::Pipeline> parsed = gst::ParsePipeline(description.c_str());
    if (!parsed) return parsed.Failure();
    return std::unique_ptr<LivePipeline>(new LivePipeline(context, *std::move(parsed), std::move(onFailure)));
}

LivePipeline::LivePipeline(const PipelineContext& context, gst::Pipeline parsed, FailureHandler failureHandler)
    : work(context.work), onFailure(std::move(failureHandler)), pipeline(std::move(parsed)) {
    gst_pipeline_use_clock(GST_PIPELINE(pipeline.get()), SystemClock().get());
    gst_element_set_start_time(pipeline.get(), GST_CLOCK_TIME_NONE);
    gst_element_set_base_time(pipeline.get(), context.baseTime);

    const auto dispatch = [](GstBus*, GstMessage* message, gpointer self) {
        TakeOver(self);  // all that the pipeline held before its handler was set is whole when the handler runs
        const gst::Message dropped(message);  // a handler that drops a message owns it
        static_cast<LivePipeline*>(self)->Dispatch(*dropped);
        return GST_BUS_DROP;
    };
    HandOver(this);
    gst_bus_set_sync_handler(gst::Bus(gst_element_get_bus(pipeline.get())).get(), dispatch, this, nullptr);
}

Result<> LivePipeline::Play() {
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) return {};
    return Error{"gst_element_set_state: the pipeline does not start"};
}

gst::Element LivePipeline::Find(const char* name) const {
    gst::Element element(gst_bin_get_by_name(Bin(), name));
    ORVALE_ASSERT(element != nullptr);
    return element;
}

void LivePipeline::OnSample(const char* sinkName, SampleHandler handler) {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* sink, gpointer stored) {
        if (const gst::Sample sample{gst_app_sink_pull_sample(sink)}) (*static_cast<SampleHandler*>(stored))(*sample);
        return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(Find(sinkName).get()), &callbacks, new SampleHandler(std::move(handler)),
                               [](gpointer stored) { delete static_cast<SampleHandler*>(stored); });
}

// On whichever thread posted the message.
void LivePipeline::Dispatch(GstMessage& message) {
    if (message.type == GST_MESSAGE_ERROR) {
        work.Post([self = Ref(this), error = gst::ErrorOf(message)] {
            if (self) FailureHandler(self->onFailure)(error);
        });
    } else if (message.type == GST_MESSAGE_LATENCY) {
        work.Post([self = Ref(this)] {
            if (self) gst_bin_recalculate_latency(self->Bin());
        });
    }
}

}  // namespace orvale
