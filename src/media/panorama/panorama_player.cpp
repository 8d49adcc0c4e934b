/*
 * Runs a panorama stream from Play to Stop. Play makes the bridge and starts Run, which opens the
 * stream, sets the stereo layout, starts the picture and then waits on the render loop. The
 * existence of `panoCtrl` is the main state: it marks an attempt as present, even a failed one,
 * and the controls and queries depend on it. OnStep passes on the looping flag and the camera's
 * view.
 */
#include "media/panorama/panorama_player.h"

#include "engine/ui/canvas_placement.h"
#include "media/play_panel/play_controller.h"
#include "runtime/scene/world.h"
#include "runtime/ui/canvas.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {
namespace {

// The play panel's setting wins when there is a panel; otherwise the plug-in's own default
// applies.
std::int64_t BufferSize() {
    const PlayController* panel = PlayController::Instance();
    return panel ? panel->panoBufsize : PanoramaPlugin::Options().bufferSize;
}

}  // namespace

void PanoramaPlayer::OnCreate() {
    Trace().Entry("OnCreate");
    Show(nullptr);
}

void PanoramaPlayer::OnStart() {
    // Play may have been called before this; the placeholder would then replace the texture of a
    // stream under way.
    if (panoCtrl) return;
    Show(noUrlTexture);
    if (!autoPlay || url.empty()) return;
    Trace().Statement("OnStart", "Play");
    Play();
}

bool PanoramaPlayer::Play() {
    Trace().Entry("Play");
    if (!GetNode().Active()) {
        Trace().Line(LOG_LEVEL::DEBUG, "Play: the node is inactive");
        return false;
    }
    if (panoCtrl || url.empty()) {
        Trace().Line(LOG_LEVEL::DEBUG, "Play return false");
        return false;
    }
    // The bridge must exist before the routine starts, as Run uses it without a test.
    panoCtrl = std::make_unique<PanoNwControllerWrapper>(playerLogLevel);
    failedToStart = false;
    playback = StartRoutine(Run());
    return true;
}

Routine PanoramaPlayer::Run() {
    const PanoramaPlugin::Options options{.logFile = logpath, .logLevel = engineLogLevel, .bufferSize = BufferSize()};
    Trace().Statement("Play", "panoCtrl.InitEngine", UrlForLog(url), material->name, logpath, NameOf(engineLogLevel));
    Log::Info("確認 BufSize：{}", options.bufferSize);
    const Result<PanoramaInfo> opened = co_await panoCtrl->InitEngine(url, material, options);
    if (!opened) {
        Trace().Line(LOG_LEVEL::ERROR, "Play catch Exception\n{}", opened.Failure().message);
        // Set before the event, so that a listener already finds Errored true. The bridge stays,
        // which is why Play refuses until Stop has removed it.
        failedToStart = true;
        Show(notFoundTexture);
        Trace().Line(LOG_LEVEL::DEBUG, "Play return false");
        startFailed.Raise();
        co_return;
    }
    // Stored before `started` is raised, so that listeners can read the length and the number of
    // cameras.
    panoInfo = *opened;
    Trace().Line(LOG_LEVEL::DEBUG, "Play panoCtrl.InitEngine return panoInfo:\n{}", panoInfo->ToString());
    SetStereoMode(panoInfo->parallaxMode);
    Trace().Statement("Play", "panoCtrl.start");
    panoCtrl->start(*panoInfo, 0);

    Trace().Statement("Play", "panoCtrl.NativeTextureRenderLoop");
    const Routine renderLoop = panoCtrl->NativeTextureRenderLoop();
    started.Raise();
    // The loop is held by a local of this routine, so waiting here keeps it until Stop ends
    // `playback`.
    co_await renderLoop;
}

void PanoramaPlayer::SetStereoMode(int parallaxMode) {
    Log::Info("*****************");
    Log::Info("_StereoMode : true");
    Log::Info("_StereoMode : {}", static_cast<int>(material->stereo));
    Log::Info("parallaxMode : {}", parallaxMode);
    // Undoes the cast in PanoramaInfo, which made the number from the movie's layout.
    material->stereo = static_cast<StereoLayout>(parallaxMode);
    Log::Info("変更後　_StereoMode : {}", static_cast<int>(material->stereo));
    Log::Info("*****************");
}

// The routine is stopped first, so that it cannot reach a bridge that has ended or been destroyed.
// Time and rate are copied while the bridge still has them. Without a bridge nothing happens, and
// a placeholder stays on show.
void PanoramaPlayer::Stop() {
    if (!Forward("Stop", "panoCtrl.exit")) return;
    Trace().Statement("Stop", "playback.Stop");
    playback.Stop();
    playback = {};
    timeAtStop = panoCtrl->CurrentTime();
    fpsAtStop = panoCtrl->CurrentFps();
    panoCtrl->exit();
    panoCtrl.reset();
    Trace().Statement("Stop", "panoInfo.Dispose");
    panoInfo.reset();
    Show(nullptr);
}

void PanoramaPlayer::OnStep() {
    if (!targetCamera) targetCamera = ViewerCamera();
    Trace().Line(LOG_LEVEL::VERBOSE, "--into-> OnStep()");
    if (!panoCtrl) return;
    // The flag is compared at every step, so `isLooping` can be set before Play or in the middle
    // of a stream.
    if (panoCtrl->isRepeat() != isLooping) {
        Trace().Statement("OnStep", "panoCtrl.repeat", isLooping ? "True" : "False");
        panoCtrl->repeat(isLooping);
    }
    if (targetCamera) panoCtrl->UpdateVrCamera(*targetCamera, Canvas::ScreenSize());
}

void PanoramaPlayer::TogglePause() {
    if (auto* bridge = Forward("TogglePause", "panoCtrl.pause")) bridge->pause();
}

void PanoramaPlayer::Seek(std::int64_t position) {
    if (auto* bridge = Forward("Seek", "panoCtrl.seek")) bridge->seek(position);
}

void PanoramaPlayer::CameraChange(std::int64_t cameraId) {
    Trace().Entry("CameraChange", cameraId);
    if (!panoCtrl) return;
    Trace().Statement("CameraChange", "panoCtrl.camChange", cameraId);
    if (panoCtrl->camChange(cameraId)) currentCameraId = cameraId;
}

void PanoramaPlayer::OnPause() {
    if (auto* bridge = Forward("OnPause", "panoCtrl.ApplicationPause")) bridge->ApplicationPause();
}

void PanoramaPlayer::OnResume() {
    if (auto* bridge = Forward("OnResume", "panoCtrl.AppricationResume")) bridge->AppricationResume();
}

// A material without any texture would be white.
void PanoramaPlayer::Show(TexturePtr texture) {
    material->texture = texture ? std::move(texture) : std::make_shared<Texture>();
    // Placeholders are plain pictures; the layout of an earlier stream would otherwise still apply
    // to them.
    material->stereo = StereoLayout::Mono;
}

// The pointer is null without a bridge, and callers must test it. The entry is traced in both
// cases, the onward call only when it will happen.
PanoNwControllerWrapper* PanoramaPlayer::Forward(std::string_view operation, std::string_view callee) {
    const PanoramaTrace trace = Trace();
    trace.Entry(operation);
    if (panoCtrl) trace.Statement(operation, callee);
    return panoCtrl.get();
}

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
