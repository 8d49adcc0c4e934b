#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "media/panorama/pano_nw_controller_wrapper.h"
#include "runtime/core/event.h"
#include "runtime/scene/node.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// Plays one panorama stream into a material. Times are in milliseconds. Without a stream, what steers one does nothing.
class PanoramaPlayer : public Component {
public:
    // An address given here is played at once when `autoPlay` is on.
    explicit PanoramaPlayer(std::string address = {}) : url(std::move(address)) {}

    // Begins to open `url`; `started` or `startFailed` follows in a later frame. False when the node is inactive, the
    // address is empty, or an earlier attempt, also a failed one, has not been stopped.
    bool Play();
    void Stop();
    void TogglePause();
    void Seek(std::int64_t position);
    // A camera that the stream does not have changes nothing.
    void CameraChange(std::int64_t cameraId);
    // For the application's pause and resume; the player does not listen for them itself.
    void OnPause();
    void OnResume();

    // From the first frame that is past the start until Stop, also while paused and after the end.
    bool Playing() const { return panoCtrl && panoCtrl->CurrentTime() > 0; }
    bool Paused() const { return panoCtrl && panoCtrl->isPause(); }
    bool Complete() const { return panoCtrl && panoCtrl->isReachEOS(); }
    // The stream did not open, or has broken off.
    bool Errored() const { return panoCtrl && (failedToStart || !panoCtrl->CurrentError().empty()); }
    // Both are 0 until the stream has started, and after Stop.
    std::int64_t ContentLength() const { return panoInfo ? panoInfo->contentLength : 0; }
    int CameraNum() const { return panoInfo ? panoInfo->cameraNum : 0; }
    // These keep their values after Stop. The time starts from 0 at each Play; the camera id does not.
    std::int64_t CurrentTime() const { return panoCtrl ? panoCtrl->CurrentTime() : timeAtStop; }
    double CurrentFPS() const { return panoCtrl ? panoCtrl->CurrentFps() : fpsAtStop; }
    std::int64_t CurrentCameraId() const { return currentCameraId; }

    // Unlike CurrentCameraId, this is 0 again when a stream starts.
    std::int64_t ShownCameraId() const { return panoCtrl ? panoCtrl->Plugin().activeCamera() : 0; }

    // For whatever mesh is to show the stream.
    const MaterialPtr& GetMaterial() const { return material; }

    Event<> started;
    Event<> startFailed;

    std::string url;
    bool isLooping = false;
    bool autoPlay = true;
    // Steers the view; when empty, the main camera, or else the canvases' one.
    Ref<Camera> targetCamera;
    // Shown after a failed start, and before the first.
    TexturePtr notFoundTexture;
    TexturePtr noUrlTexture;
    LOG_LEVEL playerLogLevel = LOG_LEVEL::NONE;
    PANO_LOG_LEVEL engineLogLevel = PANO_LOG_LEVEL::LOG_WARNING;
    std::string logpath;
    // Kept for the channel; neither has an effect here.
    bool Begin = false;
    float Volume = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnHidden(HideReason) override { Stop(); }

    Routine Run();
    void SetStereoMode(int parallaxMode);
    void Show(TexturePtr texture);
    // The bridge, if there is one, with the call traced.
    PanoNwControllerWrapper* Forward(std::string_view operation, std::string_view callee);
    PanoramaTrace Trace() const { return {"PanoramaPlayer", playerLogLevel}; }

    MaterialPtr material = std::make_shared<Material>(Material{.name = "Panorama"});
    std::unique_ptr<PanoNwControllerWrapper> panoCtrl;
    std::optional<PanoramaInfo> panoInfo;
    Routine playback;
    bool failedToStart = false;
    std::int64_t timeAtStop = 0;
    double fpsAtStop = 0;
    std::int64_t currentCameraId = 0;
};

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
