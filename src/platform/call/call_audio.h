#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/call/call_settings.h"
#include "platform/call/live_pipeline.h"

namespace orvale {

// How long a packet may be held to put it back in order.
constexpr int kCallJitterMilliseconds = 80;
// The loss that the encoder plans its in-band error correction for: each packet carries enough of the one before to
// stand in for it when that one is lost.
constexpr int kExpectedLossPercent = 10;

// The caps of sound in a call while it is not encoded.
std::string RawCallAudio();

// The microphone and the speaker of a call. Each has a pipeline of its own, so a device that fails takes nothing else
// with it. The voice is encoded once, however many peers hear it. Media thread only.
class CallAudio {
public:
    // Called on a streaming thread.
    using Tap = std::function<void(std::vector<std::int16_t>)>;

    // One peer's way into the mix. It must not outlive the CallAudio.
    class Input {
    public:
        explicit Input(const LivePipeline& playback);
        ~Input();

        void Push(GstSample& sample) const;  // from any thread
        void SetVolume(float volume);

    private:
        GstBin* bin;
        gst::Element mixer;
        gst::Element source;
        gst::Pad mixerPad;
    };

    // Fails only when GStreamer lacks an element.
    static Result<std::unique_ptr<CallAudio>> Open(const PipelineContext& context, const CallSettings& settings,
                                                   Tap tap);

    void SetMute(bool mute);
    // Lets the device go, and sends silence in its place, so that the links go on as they would for a muted member.
    Result<> CloseMicrophone(const PipelineContext& context);
    std::unique_ptr<Input> AddInput() const { return std::make_unique<Input>(*playback); }
    // The appsrc is fed with the encoded voice until it is removed.
    void AddListener(GstElement& source);
    void RemoveListener(GstElement& source);

private:
    Result<> OpenSpeaker(const PipelineContext& context, const CallDevices& devices, Tap tap);
    Result<> OpenMicrophone(const PipelineContext& context, const CallDevices& devices);
    std::string EchoProbeName() const;
    void Broadcast(GstSample& voice);

    std::mutex listenersMutex;
    std::vector<GstElement*> listeners;
    std::unique_ptr<LivePipeline> playback;
    std::unique_ptr<LivePipeline> capture;  // none with capture off
};

}  // namespace orvale
