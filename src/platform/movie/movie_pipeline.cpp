#include "platform/movie/movie_pipeline.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/gstaudiodecoder.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <deque>

#include "platform/device/heap.h"
#include "platform/movie/continuity_watch.h"
#include "platform/movie/end_gate.h"
#include "platform/movie/fragment_relay.h"
#include "platform/movie/gstreamer.h"
#include "platform/movie/picture_reserve.h"
#include "platform/movie/sample_picture.h"
#include "platform/movie/stop_gate.h"

namespace orvale {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::nanoseconds;

constexpr std::chrono::milliseconds kWatchdogPeriod(200);
// How often the queue of pictures is looked at while the clock waits for it.
constexpr std::chrono::milliseconds kReservePeriod(5);
// A decoder that cannot fill the queue in this time, such as one waiting for the network, plays all the same.
constexpr std::chrono::milliseconds kReserveLimit(1000);
constexpr int kWantedMessages =
    GST_MESSAGE_ERROR | GST_MESSAGE_EOS | GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_BUFFERING | GST_MESSAGE_CLOCK_LOST;
// Lateness at which decoders are told to skip, so that a slow machine shows fewer pictures rather than late ones.
constexpr gint64 kLatenessLimit = 100 * GST_MSECOND;
// Each thread keeps pictures of its own in flight; one per core measured a quarter more CPU time than this.
constexpr int kDecoderThreads = 4;
// Decoded and waiting, so that a slow key frame, or the pool's growth at the start, does not make the pictures after it
// late.
constexpr guint kPicturesAhead = 8;
// Past the pictures of an 8K panorama, the decoder's frames and those waiting for the screen would take more memory
// than a headset has. A stream that claims more fails before its first picture is decoded.
constexpr gint kWidestPicture = 8192;
constexpr gint64 kMostPixels = gint64{8192} * 4096;
// How long a seek may wait for the HLS demuxer's downloads to pause, which they do once it holds enough; after that it
// is made all the same.
constexpr std::chrono::milliseconds kQuietLimit(2000);
// What the HLS demuxer holds beyond the reserve before it pauses its downloads. The less, the sooner a seek that comes
// while it refills after the last one can be made.
constexpr std::chrono::seconds kDownloadAhead(5);

void SetIfPresent(GstElement& element, const char* property, auto value) {
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(&element), property)) {
        g_object_set(&element, property, value, nullptr);
    }
}

void TuneDecoder(GstElement& decoder) {
    SetIfPresent(decoder, "max-threads", kDecoderThreads);
    // With direct rendering, GStreamer 1.22 copies each picture that the decoder still refers to into newly allocated
    // memory. Without, the one copy goes into a pool, which measured a fifth less CPU time.
    SetIfPresent(decoder, "direct-rendering", FALSE);
}

// The first sound device that answers; without one, a sink that only keeps time.
Result<gst::Element> MakeSoundSink() {
    for (const char* factory : {"pulsesink", "alsasink"}) {
        auto sink = gst::MakeElement(factory);
        if (!sink) continue;
        const bool answers = gst_element_set_state(sink->get(), GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(sink->get(), GST_STATE_NULL);
        if (answers) return sink;
    }
    auto silent = gst::MakeElement("fakesink");
    if (silent) g_object_set(silent->get(), "sync", true, nullptr);
    return silent;
}

class MoviePipeline {
public:
    MoviePipeline(MovieLink& shared, const MoviePipelineOptions& chosen) : link(shared), options(chosen) {}
    ~MoviePipeline() { stopGate.AwaitSafeMoment(); }

    Result<> Run() {
        if (auto built = Build(); !built) return built;
        for (MovieWishes wishes; !(wishes = link.AwaitWishes(Patience(wishes))).closed;) {
            while (const gst::Message message = NextMessage()) {
                // Refused pictures end in an error message of the decoder; this says why.
                if (auto bounded = PicturesWithinBounds(); !bounded) return bounded;
                if (auto handled = Handle(*message); !handled) return handled;
            }
            if (auto bounded = PicturesWithinBounds(); !bounded) return bounded;
            if (auto served = Serve(wishes); !served) return served;
            if (Stalled(wishes)) return Fail("the movie made no progress for {} ms", options.stallLimit.count());
        }
        return {};
    }

private:
    enum class Phase { Opening, Seeking, Running, Ended };

    std::chrono::milliseconds Patience(const MovieWishes& wishes) const {
        return (filling && wishes.playing) || seekWanted ? kReservePeriod : kWatchdogPeriod;
    }

    Result<> Build() {
        if (auto started = gst::Initialise(); !started) return started;
        auto player = gst::MakeElement("playbin3");
        if (!player) return player.Failure();
        auto sink = gst::MakeElement("appsink");
        if (!sink) return sink.Failure();
        const auto soundSink = MakeSoundSink();
        if (!soundSink) return soundSink.Failure();
        pipeline.reset(player->release());
        pictureSink = *std::move(sink);

        SetUpPictureSink();
        ListenToBus();
        endGate.Guard(*pipeline);
        g_signal_connect(pipeline.get(), "element-setup", G_CALLBACK(&OnElementSetup), this);
        gst_util_set_object_arg(G_OBJECT(pipeline.get()), "flags", "video+audio+soft-volume");
        g_object_set(pipeline.get(), "uri", options.uri.c_str(), "video-sink", pictureSink.get(), "audio-sink",
                     soundSink->get(), nullptr);
        NoteProgress();
        Enter(GST_STATE_PAUSED);
        return {};
    }

    void SetUpPictureSink() {
        const gst::Caps caps(gst_caps_from_string(gst::kFrameCaps));
        g_object_set(pictureSink.get(), "caps", caps.get(), "qos", true, "max-lateness", kLatenessLimit,
                     "enable-last-sample", false, nullptr);
        GstAppSinkCallbacks callbacks{.new_preroll = &OnStillPicture, .new_sample = &OnMovingPicture};
        gst_app_sink_set_callbacks(GST_APP_SINK(pictureSink.get()), &callbacks, this, nullptr);
        const gst::Pad input(gst_element_get_static_pad(pictureSink.get(), "sink"));
        const int watched =
            GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM;
        gst_pad_add_probe(input.get(), GstPadProbeType(watched), &OnSinkInput, this, nullptr);
    }

    void ListenToBus() {
        const gst::Bus bus(gst_element_get_bus(pipeline.get()));
        gst_bus_set_sync_handler(bus.get(), &OnMessage, this, nullptr);
    }

    // The pipeline's own thread.

    gst::Message NextMessage() {
        const std::scoped_lock lock(mutex);
        if (messages.empty()) return nullptr;
        gst::Message message = std::move(messages.front());
        messages.pop_front();
        return message;
    }

    Result<> Handle(GstMessage& message) {
        switch (message.type) {
            case GST_MESSAGE_ERROR: return gst::ErrorOf(message);
            case GST_MESSAGE_EOS: return phase == Phase::Running ? End() : Result<>();
            case GST_MESSAGE_ASYNC_DONE: return Settle();
            case GST_MESSAGE_BUFFERING: NoteBuffering(message); return {};
            // Leaving the playing state makes the pipeline choose another clock.
            case GST_MESSAGE_CLOCK_LOST: Enter(GST_STATE_PAUSED); return {};
            default: return {};
        }
    }

    Result<> Settle() {
        NoteProgress();
        if (phase == Phase::Opening) return FinishOpening();
        if (phase == Phase::Seeking && Prerolled()) {
            phase = Phase::Running;
            filling = Clock::now();
            link.ReportForSeek(servedSeek, [](MovieNews& news) { news.seekDone = true; });
        }
        return {};
    }

    bool Prerolled() const {
        return gst_element_get_state(pipeline.get(), nullptr, nullptr, 0) == GST_STATE_CHANGE_SUCCESS;
    }

    Result<> FinishOpening() {
        std::optional<MovieInfo> info = Description();
        if (!info) return Fail("the file holds no moving picture");
        if (!gst_element_query_duration(pipeline.get(), GST_FORMAT_TIME, &length) || length <= 0) {
            return Fail("the movie has no length");
        }
        info->length = std::chrono::round<MovieTime>(nanoseconds(length));
        phase = Phase::Running;
        filling = Clock::now();
        link.Report([&](MovieNews& news) { news.opened = info; });
        return {};
    }

    std::optional<MovieInfo> Description() {
        const std::scoped_lock lock(mutex);
        return description;
    }

    Result<> End() {
        if (continuity.EndsBefore(length)) return Fail("the movie ends before its stated length");
        phase = Phase::Ended;
        link.ReportForSeek(servedSeek, [](MovieNews& news) { news.ended = true; });
        return {};
    }

    void NoteBuffering(GstMessage& message) {
        const int before = bufferedPercent;
        gst_message_parse_buffering(&message, &bufferedPercent);
        if (bufferedPercent != before) NoteProgress();
    }

    Result<> Serve(const MovieWishes& wishes) {
        if (wishes.volume != volume) g_object_set(pipeline.get(), "volume", volume = wishes.volume, nullptr);
        if (phase == Phase::Opening || phase == Phase::Seeking) return {};
        if (wishes.seek != servedSeek) return SeekWhenQuiet(wishes);
        const bool ahead = Ahead();
        Enter(wishes.playing && bufferedPercent == 100 && ahead ? GST_STATE_PLAYING : GST_STATE_PAUSED);
        return {};
    }

    // After an opening or a seek, the clock starts once the pictures are ahead of it.
    bool Ahead() {
        if (filling && (reserve.Full() || Clock::now() - *filling > kReserveLimit)) filling.reset();
        return !filling;
    }

    // The HLS demuxer takes the late notices of a download that a seek cancels for those of the next one, and then
    // shows an old picture, skips a segment or aborts. So a seek waits until no download is under way, and none may
    // start until the seek has flushed the demuxer.
    Result<> SeekWhenQuiet(const MovieWishes& wishes) {
        if (!seekWanted) seekWanted = Clock::now();
        if (!relay.HoldWhenQuiet()) {
            // The seek is made at rest in any case, and a pause asked for meanwhile must not wait for it.
            Enter(GST_STATE_PAUSED);
            if (Clock::now() - *seekWanted < kQuietLimit) return {};
            relay.Hold();
        }
        seekWanted.reset();
        Result<> sought = Seek(wishes);
        relay.Release();
        return sought;
    }

    Result<> Seek(const MovieWishes& wishes) {
        // Seeks are made at rest, so that each yields exactly one still picture and one report that it has settled.
        Enter(GST_STATE_PAUSED);
        servedSeek = wishes.seek;
        phase = Phase::Seeking;
        NoteProgress();
        const gint64 target = std::clamp<gint64>(nanoseconds(wishes.seekTarget).count(), 0, LastSeekable());
        const auto exactly = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
        if (gst_element_seek_simple(pipeline.get(), GST_FORMAT_TIME, exactly, target)) return {};
        return Fail("gst_element_seek_simple: the movie cannot be sought");
    }

    // The sound is often a little longer than the pictures, and a seek must still find one.
    gint64 LastSeekable() const { return std::max<gint64>(0, length - 100 * GST_MSECOND); }

    void Enter(GstState wanted) {
        if (std::exchange(state, wanted) != wanted) gst_element_set_state(pipeline.get(), wanted);
    }

    bool Stalled(const MovieWishes& wishes) {
        const bool resting = phase == Phase::Ended || (phase == Phase::Running && !wishes.playing);
        if (resting || PositionMoved()) NoteProgress();
        return Clock::now() - lastProgress > options.stallLimit;
    }

    // The position runs on with the clock when data has stopped coming, so it counts only as far as data has arrived.
    bool PositionMoved() {
        if (Clock::now() - lastProgress < options.stallLimit / 10) return false;
        gint64 current = 0;
        if (!gst_element_query_position(pipeline.get(), GST_FORMAT_TIME, &current)) return false;
        current = std::min(current, length);
        return std::exchange(watchedPosition, current) != current && !continuity.EndsBefore(current);
    }

    void NoteProgress() { lastProgress = Clock::now(); }

    // GStreamer's threads.

    static MoviePipeline& Self(gpointer data) { return *static_cast<MoviePipeline*>(data); }

    static GstBusSyncReply OnMessage(GstBus*, GstMessage* raw, gpointer data) {
        gst::Message message(raw);
        MoviePipeline& self = Self(data);
        if (message->type == GST_MESSAGE_QOS && self.CarriesPictures(message->src)) {
            self.link.Report([](MovieNews& news) { ++news.droppedFrames; });
        } else if (!GST_MESSAGE_TYPE_IS_EXTENDED(raw) && (message->type & kWantedMessages)) {
            const std::scoped_lock lock(self.mutex);
            self.messages.push_back(std::move(message));
            self.link.Wake();
        }
        return GST_BUS_DROP;
    }

    bool CarriesPictures(GstObject* element) const {
        return element == GST_OBJECT(pictureSink.get()) || GST_IS_VIDEO_DECODER(element);
    }

    static void OnElementSetup(GstElement*, GstElement* element, gpointer data) {
        MoviePipeline& self = Self(data);
        gst::TrustStreamColors(*element);
        EndGate::GuardSegmentParser(*element);
        self.stopGate.Note(*element);
        self.relay.Guard(*element);
        if (GST_IS_VIDEO_DECODER(element)) self.continuity.Watch(*element, ContinuityWatch::Track::Picture);
        if (GST_IS_AUDIO_DECODER(element)) self.continuity.Watch(*element, ContinuityWatch::Track::Sound);
        if (GST_IS_VIDEO_DECODER(element)) TuneDecoder(*element);
        if (GST_IS_VIDEO_DECODER(element)) self.BoundPictures(*element);
        if (GST_ELEMENT_NAME(element) == std::string_view("vqueue")) self.reserve.Watch(*element, kPicturesAhead);
        const auto reserve = nanoseconds(self.options.reserve);
        SetIfPresent(*element, "low-watermark-time", static_cast<guint64>(reserve.count()));
        SetIfPresent(*element, "high-watermark-time", static_cast<guint64>((reserve + kDownloadAhead).count()));
    }

    // Both the stream that the decoder takes, as its parser describes it, and the pictures that it gives.
    void BoundPictures(GstElement& decoder) {
        for (const char* name : {"sink", "src"}) {
            const gst::Pad pad(gst_element_get_static_pad(&decoder, name));
            if (pad) gst_pad_add_probe(pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OnDecoderCaps, this, nullptr);
        }
    }

    static GstPadProbeReturn OnDecoderCaps(GstPad*, GstPadProbeInfo* info, gpointer data) {
        GstEvent* event = gst_pad_probe_info_get_event(info);
        if (event->type != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
        GstCaps* caps = nullptr;
        gst_event_parse_caps(event, &caps);
        gint width = 0;
        gint height = 0;
        const GstStructure* structure = gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
        if (!structure || !gst_structure_get_int(structure, "width", &width) ||
            !gst_structure_get_int(structure, "height", &height)) {
            return GST_PAD_PROBE_OK;
        }
        if (width <= kWidestPicture && height <= kWidestPicture && gint64{width} * height <= kMostPixels) {
            return GST_PAD_PROBE_OK;
        }
        Self(data).refusedSize = {width, height};
        return GST_PAD_PROBE_DROP;
    }

    Result<> PicturesWithinBounds() const {
        const auto [width, height] = refusedSize.load();
        if (width == 0) return {};
        return Fail("pictures of {} by {} pass the bounds of {} by {}", width, height, kWidestPicture,
                    kMostPixels / kWidestPicture);
    }

    static GstPadProbeReturn OnSinkInput(GstPad*, GstPadProbeInfo* info, gpointer data) {
        MoviePipeline& self = Self(data);
        if (info->type & GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM) {
            GstQuery* query = gst_pad_probe_info_get_query(info);
            if (query->type != GST_QUERY_ALLOCATION) return GST_PAD_PROBE_OK;
            // Accepting any stride lets a decoder that can do so hand over its own memory in place of a copy.
            gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
            return GST_PAD_PROBE_HANDLED;
        }
        if (gst_pad_probe_info_get_event(info)->type == GST_EVENT_FLUSH_STOP) {
            self.streamingSeek = self.servedSeek.load();
            self.lastPictureTime = GST_CLOCK_TIME_NONE;
        }
        return GST_PAD_PROBE_OK;
    }

    static GstFlowReturn OnStillPicture(GstAppSink* sink, gpointer data) {
        MoviePipeline& self = Self(data);
        const gst::Sample sample(gst_app_sink_try_pull_preroll(sink, 0));
        // Pausing prerolls on the picture after the one that is shown; that one waits for its time.
        if (!sample || self.lastPictureTime != GST_CLOCK_TIME_NONE) return GST_FLOW_OK;
        {
            const std::scoped_lock lock(self.mutex);
            if (!self.description) self.description = gst::DescriptionOf(*sample);
        }
        self.Deliver(*sample, std::nullopt);
        return GST_FLOW_OK;
    }

    static GstFlowReturn OnMovingPicture(GstAppSink* sink, gpointer data) {
        const gst::Sample sample(gst_app_sink_try_pull_sample(sink, 0));
        if (sample) Self(data).Deliver(*sample, Self(data).DueTime(*sample));
        return GST_FLOW_OK;
    }

    Clock::time_point DueTime(GstSample& sample) const {
        const GstClockTime due = gst_segment_to_running_time(gst_sample_get_segment(&sample), GST_FORMAT_TIME,
                                                             gst_sample_get_buffer(&sample)->pts);
        const GstClockTime now = gst_element_get_current_running_time(pictureSink.get());
        if (!GST_CLOCK_TIME_IS_VALID(due) || !GST_CLOCK_TIME_IS_VALID(now)) return Clock::now();
        return Clock::now() - nanoseconds(GST_CLOCK_DIFF(due, now));
    }

    void Deliver(GstSample& sample, std::optional<Clock::time_point> due) {
        const GstClockTime time = gst_segment_to_stream_time(gst_sample_get_segment(&sample), GST_FORMAT_TIME,
                                                             gst_sample_get_buffer(&sample)->pts);
        // The still picture comes once more when playback starts.
        if (!GST_CLOCK_TIME_IS_VALID(time) || lastPictureTime.exchange(time) == time) return;
        MoviePicture picture{gst::FrameOf(sample), std::chrono::round<MovieTime>(nanoseconds(time))};
        if (!picture.frame) return;
        link.ReportForSeek(streamingSeek, [&](MovieNews& news) {
            if (news.picture && news.due) ++news.droppedFrames;
            news.picture = std::move(picture);
            news.due = due;
        });
    }

    MovieLink& link;
    const MoviePipelineOptions& options;

    Phase phase = Phase::Opening;
    GstState state = GST_STATE_NULL;
    gint64 length = 0;
    int bufferedPercent = 100;
    double volume = 1;
    gint64 watchedPosition = 0;
    Clock::time_point lastProgress;
    // Since when the clock has waited for the queue of pictures.
    std::optional<Clock::time_point> filling;
    // Since when a seek has waited for the downloads to pause.
    std::optional<Clock::time_point> seekWanted;

    std::atomic<int> servedSeek = 0;
    // The seek that the pictures now arriving belong to.
    std::atomic<int> streamingSeek = 0;
    std::atomic<GstClockTime> lastPictureTime = GST_CLOCK_TIME_NONE;
    struct PictureSize {
        gint width = 0;
        gint height = 0;
    };
    // Of a stream whose pictures would pass the bounds.
    std::atomic<PictureSize> refusedSize;
    ContinuityWatch continuity;
    PictureReserve reserve;
    EndGate endGate;
    StopGate stopGate;
    FragmentRelay relay;

    std::mutex mutex;
    std::deque<gst::Message> messages;
    std::optional<MovieInfo> description;

    gst::Element pictureSink;
    // Last, so that its threads have ended before anything that they use.
    gst::Pipeline pipeline;
};

}  // namespace

void RunMoviePipeline(MovieLink& link, const MoviePipelineOptions& options) {
    {
        MoviePipeline pipeline(link, options);
        if (const Result<> outcome = pipeline.Run(); !outcome) {
            link.Report([&](MovieNews& news) { news.failure = outcome.Failure(); });
        }
    }
    // A movie's pictures are allocated and freed on streaming threads of its own, in heap arenas that the C library
    // keeps resident once freed: without this, every movie played leaves more memory behind.
    TrimHeap();
}

}  // namespace orvale
