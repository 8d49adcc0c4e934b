#pragma once

#include <cstdint>
#include <string>

#include "media/panorama/panorama_info.h"
#include "media/panorama/panorama_trace.h"
#include "runtime/graphics/camera.h"
#include "runtime/graphics/material.h"
#include "runtime/scene/routine.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// The application's bridge to the panorama plug-in, for one playback: InitEngine, start, the render loop, and exit.
// Times are in milliseconds.
class PanoNwControllerWrapper : public Object {
public:
    // Degrees of pitch or yaw after which the plug-in is told of the view.
    static constexpr float MOVE_THREASHOLD = 5;

    explicit PanoNwControllerWrapper(LOG_LEVEL playerLogLevel);

    // Ends when the stream is open. `material` will show it.
    RoutineOf<Result<PanoramaInfo>> InitEngine(std::string url, MaterialPtr material, PanoramaPlugin::Options options);
    void start(const PanoramaInfo& info, int startTime);
    // Draws each new frame; it has no end of its own.
    Routine NativeTextureRenderLoop();
    void exit();
    void ReleaseResource();

    void UpdateVrCamera(const Camera& camera, Vec2 screenResolution);
    void viewChange(PanoramaPlugin::View view);
    void updateHead(Quat rotation);
    Result<> camChange(std::int64_t id);
    void seek(std::int64_t time);
    // Toggles.
    void pause();
    bool isPause() const { return panoNwCtrl.isPause(); }
    // A playback that was paused stays paused across these two.
    void ApplicationPause() { SetSuspended("ApplicationPause", true); }
    void AppricationResume() { SetSuspended("AppricationResume", false); }

    void repeat(bool value) { repeats = value; }
    bool isRepeat() const { return repeats; }

    // Of the last frame drawn.
    std::int64_t CurrentTime() const { return currentTime; }
    double CurrentFps() const { return currentFps; }
    // Empty while the plug-in has reported none.
    const std::string& CurrentError() const { return currentError; }
    // Picture and sound have both ended, with repeat off.
    bool isReachEOS() const { return reachedEnd; }

    void handleMessage(PanoramaPlugin::Message message);
    const PanoramaPlugin& Plugin() const { return panoNwCtrl; }

private:
    void VideoRenderInit(const PanoramaInfo& info);
    // One texture holds all the planes of the whole sphere. It is black until the first frame.
    void allocTextures(int width, int height);
    void releaseTextures();
    void SetSuspended(std::string_view operation, bool value);
    void OnEndOfStream(int what);

    PanoramaTrace trace;
    PanoramaPlugin panoNwCtrl;
    MaterialPtr drawMaterial;
    bool isVideoEOS = false;
    bool isAudioEOS = false;
    bool repeats = false;
    bool reachedEnd = false;
    bool suspended = false;
    float lastAngleX = 0;
    float lastAngleY = 0;
    std::int64_t currentTime = 0;
    double currentFps = 0;
    std::string currentError;
};

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
