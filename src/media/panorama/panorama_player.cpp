#include "media/panorama/panorama_player.h"

#include "media/play_panel/play_controller.h"
#include "runtime/scene/world.h"
#include "runtime/ui/canvas.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {
namespace {

std::int64_t BufferSize() {
    const PlayController* panel = PlayController::Instance();
    return panel ? panel->panoBufsize : PanoramaPlugin::Options().bufferSize;
}

}  // namespace

void PanoramaPlayer::OnCreate() {
    Show(nullptr);
}

void PanoramaPlayer::OnStart() {
    if (panoCtrl) return;
    Show(noUrlTexture);
    if (autoPlay && !url.empty()) Play();
}

bool PanoramaPlayer::Play() {
    Trace().Entry("Play");
    if (!GetNode().Active() || panoCtrl || url.empty()) {
        Trace().Line(LOG_LEVEL::DEBUG, "Play return false");
        return false;
    }
    panoCtrl = std::make_unique<PanoNwControllerWrapper>(playerLogLevel);
    failedToStart = false;
    playback = StartRoutine(Run());
    return true;
}

Routine PanoramaPlayer::Run() {
    const PanoramaPlugin::Options options{.logFile = logpath, .logLevel = engineLogLevel, .bufferSize = BufferSize()};
    Log::Info("確認 BufSize：{}", options.bufferSize);
    const Result<PanoramaInfo> opened = co_await panoCtrl->InitEngine(url, material, options);
    if (!opened) {
        Trace().Line(LOG_LEVEL::ERROR, "Play catch Exception\n{}", opened.Failure().message);
        failedToStart = true;
        Show(notFoundTexture);
        startFailed.Raise();
        co_return;
    }
    panoInfo = *opened;
    Trace().Line(LOG_LEVEL::DEBUG, "Play panoCtrl.InitEngine return panoInfo:\n{}", panoInfo->ToString());
    Log::Info("parallaxMode : {}", panoInfo->parallaxMode);
    material->stereo = static_cast<StereoLayout>(panoInfo->parallaxMode);
    Trace().Call("Play", "panoCtrl.start");
    panoCtrl->start(0);

    const Routine renderLoop = panoCtrl->NativeTextureRenderLoop();
    started.Raise();
    co_await renderLoop;
}

void PanoramaPlayer::Stop() {
    if (!Forward("Stop", "panoCtrl.exit")) return;
    playback.Stop();
    playback = {};
    timeAtStop = panoCtrl->CurrentTime();
    fpsAtStop = panoCtrl->CurrentFps();
    panoCtrl->exit();
    panoCtrl.reset();
    panoInfo.reset();
    Show(nullptr);
}

void PanoramaPlayer::OnStep() {
    if (!panoCtrl) return;
    panoCtrl->repeat(isLooping);
    if (!targetCamera) targetCamera = Camera::Main();
    if (targetCamera) panoCtrl->UpdateVrCamera(*targetCamera, Canvas::ScreenSize());
}

void PanoramaPlayer::TogglePause() {
    if (auto* bridge = Forward("TogglePause", "panoCtrl.pause")) bridge->pause();
}

void PanoramaPlayer::Seek(std::int64_t position) {
    if (auto* bridge = Forward("Seek", "panoCtrl.seek")) bridge->seek(position);
}

void PanoramaPlayer::CameraChange(std::int64_t cameraId) {
    auto* bridge = Forward("CameraChange", "panoCtrl.camChange");
    if (bridge && bridge->camChange(cameraId)) currentCameraId = cameraId;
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
    material->stereo = StereoLayout::Mono;
}

PanoNwControllerWrapper* PanoramaPlayer::Forward(std::string_view operation, std::string_view callee) {
    const PanoramaTrace trace = Trace();
    trace.Entry(operation);
    if (panoCtrl) trace.Call(operation, callee);
    return panoCtrl.get();
}

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
