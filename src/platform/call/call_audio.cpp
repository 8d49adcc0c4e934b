/*
 * Builds two GStreamer pipelines, one that mixes the peers for the speaker and one that encodes
 * the microphone's voice. Each Input feeds one peer's raw sound through an appsrc into the mixer,
 * and Broadcast hands each encoded packet to the appsrc of every listener. The pipelines are tied
 * by the echo probe, whose name both derive from this object's address. They are set up on the
 * media thread while samples arrive on streaming threads, so the list of listeners is guarded by a
 * mutex.
 */
#include "platform/call/call_audio.h"

#include <gst/app/gstappsrc.h>

#include "runtime/core/log.h"

namespace orvale {
namespace {

// A peer's sound reaches the mixer after the jitter buffer, one packet and the decoder.
constexpr GstClockTime kMixerPatience = (kCallJitterMilliseconds + 60) * GST_MSECOND;
// A fiftieth of a second, so generated sound comes in buffers of 20 ms.
constexpr int kSamplesPerBuffer = kCallSampleRate / 50;

std::string Generator(std::string_view properties) {
    return fmt::format("audiotestsrc is-live=true samplesperbuffer={} {}", kSamplesPerBuffer, properties);
}

std::string Source(const CallDevices& devices) {
    switch (devices.microphone) {
        case CallDevices::Microphone::Default: return "autoaudiosrc ! audioconvert ! audioresample";
        case CallDevices::Microphone::Tone: return Generator(fmt::format("volume=0.25 freq={}", devices.toneHertz));
        case CallDevices::Microphone::Silence: break;
    }
    return Generator("wave=silence");
}

std::string_view Sink(const CallDevices& devices) {
    switch (devices.speaker) {
        case CallDevices::Speaker::Default: return "audioconvert ! audioresample ! autoaudiosink";
        // With sync=false samples are handed over as they arrive rather than at their clock time,
        // and with async=false the sink does not hold up the pipeline's start to wait for a first
        // buffer.
        case CallDevices::Speaker::Tap: return "appsink name=tap sync=false async=false";
        case CallDevices::Speaker::None: break;
    }
    return "fakesink async=false";
}

std::vector<std::int16_t> SamplesOf(GstSample& sample) {
    GstBuffer* buffer = gst_sample_get_buffer(&sample);
    // The size is in bytes, so it is halved for 16-bit samples. The copy lets the samples outlive
    // the GstSample.
    std::vector<std::int16_t> samples(gst_buffer_get_size(buffer) / sizeof(std::int16_t));
    gst_buffer_extract(buffer, 0, samples.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

LivePipeline::FailureHandler GoOnWithout(const char* device) {
    // The lambda keeps the bare pointer, so the name must outlive the pipeline, as a string
    // literal does.
    return [device](const Error& error) { Log::Warning("The call goes on without a {}: {}", device, error.message); };
}

}  // namespace

std::string RawCallAudio() {
    return fmt::format("audio/x-raw,format=S16LE,layout=interleaved,channels=1,rate={}", kCallSampleRate);
}

CallAudio::Input::Input(const LivePipeline& playback)
    : bin(playback.Bin()),
      mixer(playback.Find("mixer")),
      source(*gst::MakeElement("appsrc")),
      mixerPad(gst_element_request_pad_simple(mixer.get(), "sink_%u")) {
    const gst::Caps caps(gst_caps_from_string(RawCallAudio().c_str()));
    // When the queue is full the oldest sound is dropped, so a peer that falls behind loses sound
    // rather than adding delay.
    g_object_set(source.get(), "caps", caps.get(), "is-live", TRUE, "format", GST_FORMAT_TIME, "leaky-type",
                 GST_APP_LEAKY_TYPE_DOWNSTREAM, nullptr);
    gst_app_src_set_latency(GST_APP_SRC(source.get()), 0, GST_CLOCK_TIME_NONE);
    gst_bin_add(bin, source.get());
    gst_pad_link(gst::Pad(gst_element_get_static_pad(source.get(), "src")).get(), mixerPad.get());
    // The playback pipeline may already be running, while a new element starts in the NULL state
    // and would pass nothing on. It is linked first, so that its first buffer has somewhere to go.
    gst_element_sync_state_with_parent(source.get());
}

CallAudio::Input::~Input() {
    // The lock keeps a state change of the bin from starting the source again between its stop and
    // its removal.
    gst_element_set_locked_state(source.get(), TRUE);
    gst_element_set_state(source.get(), GST_STATE_NULL);
    gst_bin_remove(bin, source.get());
    // The pad was requested for this input alone; unless released, it would stay with the mixer
    // after the peer has left.
    gst_element_release_request_pad(mixer.get(), mixerPad.get());
}

void CallAudio::Input::Push(GstSample& sample) const {
    gst_app_src_push_sample(GST_APP_SRC(source.get()), &sample);
}

void CallAudio::Input::SetVolume(float volume) {
    // The volume belongs to the mixer's pad, so it changes this peer and no other.
    g_object_set(mixerPad.get(), "volume", double{volume}, nullptr);
}

Result<std::unique_ptr<CallAudio>> CallAudio::Open(const PipelineContext& context, const CallSettings& settings,
                                                   Tap tap) {
    auto audio = std::make_unique<CallAudio>();
    Result<> opened = audio->OpenSpeaker(context, settings.devices, std::move(tap));
    // The speaker comes first because its pipeline holds the echo probe, which webrtcdsp looks up
    // by name when it starts.
    if (opened && settings.capture == Capture::On) opened = audio->OpenMicrophone(context, settings.devices);
    if (!opened) return opened.Failure();
    return audio;
}

// The silent input keeps the mixer, and with it the echo probe, running while nobody speaks.
Result<> CallAudio::OpenSpeaker(const PipelineContext& context, const CallDevices& devices, Tap tap) {
    const std::string description =
        fmt::format("{0} ! {1} ! audiomixer name=mixer min-upstream-latency={2} ! {1} ! webrtcechoprobe name={3} ! {4}",
                    Generator("wave=silence"), RawCallAudio(), kMixerPatience, EchoProbeName(), Sink(devices));
    auto parsed = LivePipeline::Parse(context, description, GoOnWithout("speaker"));
    if (!parsed) return parsed.Failure();
    playback = *std::move(parsed);
    if (devices.speaker == CallDevices::Speaker::Tap) {
        // Connected before Play, so that the first samples are not missed.
        playback->OnSample("tap", [tap = std::move(tap)](GstSample& sample) { tap(SamplesOf(sample)); });
    }
    // A device that will not start is only logged, and the call goes on; only a pipeline that
    // cannot be parsed makes this fail.
    std::ignore = playback->Play();  // the failure handler says why
    return {};
}

// Muting comes after the echo canceller, which so stays adapted to the room.
Result<> CallAudio::OpenMicrophone(const PipelineContext& context, const CallDevices& devices) {
    // Without voice processing, identity passes the sound through unchanged, so the description
    // keeps its shape.
    const std::string processing =
        devices.processing == CallDevices::Processing::Voice ? "webrtcdsp probe=" + EchoProbeName() : "identity";
    const std::string description = fmt::format(
        "{} ! {} ! {} ! volume name=mute ! opusenc audio-type=voice bitrate=32000 inband-fec=true "
        "packet-loss-percentage={} ! "
        "appsink name=voice sync=false async=false",
        Source(devices), RawCallAudio(), processing, kExpectedLossPercent);
    auto parsed = LivePipeline::Parse(context, description, GoOnWithout("microphone"));
    if (!parsed) return parsed.Failure();
    capture = *std::move(parsed);
    capture->OnSample("voice", [this](GstSample& voice) { Broadcast(voice); });
    std::ignore = capture->Play();  // the failure handler says why
    return {};
}

// The canceller finds its probe by name among all of the process.
std::string CallAudio::EchoProbeName() const {
    // The address differs between CallAudios that live at the same time, so calls in one process
    // do not share a probe.
    return fmt::format("echo{}", fmt::ptr(this));
}

void CallAudio::SetMute(bool mute) {
    if (capture) g_object_set(capture->Find("mute").get(), "mute", gboolean{mute}, nullptr);
}

Result<> CallAudio::CloseMicrophone(const PipelineContext& context) {
    if (!capture) return {};
    // The old pipeline goes before the new one is made, which lets the microphone go even if the
    // new one fails. The listeners stay in their list and get the encoded silence next. The new
    // pipeline's mute is off, which makes no difference to silence.
    capture.reset();
    return OpenMicrophone(
        context, {.microphone = CallDevices::Microphone::Silence, .processing = CallDevices::Processing::None});
}

void CallAudio::AddListener(GstElement& source) {
    const std::lock_guard lock(listenersMutex);
    listeners.push_back(&source);
}

void CallAudio::RemoveListener(GstElement& source) {
    // Waits for a Broadcast in progress, so once this returns no more voice is pushed to the
    // source and its owner may let it go.
    const std::lock_guard lock(listenersMutex);
    std::erase(listeners, &source);
}

void CallAudio::Broadcast(GstSample& voice) {
    const std::lock_guard lock(listenersMutex);
    // The push leaves the sample with its caller, so one encoded packet serves every listener
    // without being encoded again.
    for (GstElement* listener : listeners) gst_app_src_push_sample(GST_APP_SRC(listener), &voice);
}

}  // namespace orvale
