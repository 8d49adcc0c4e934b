/*
 * Carries one playback between the player and the panorama plug-in. InitEngine keeps the material
 * and waits for the stream to open, start puts a new texture into that material and hands it to
 * the plug-in, and the render loop then draws frames and notes their time and rate. The view goes
 * out through UpdateVrCamera, while ends and errors come back as messages that handleMessage turns
 * into state for the player to read. InitEngine has to come before start, which uses the stored
 * material, and exit lets go of that material again.
 */
#include "media/panorama/pano_nw_controller_wrapper.h"

#include <numbers>

#include "media/play_panel/play_controller.h"
#include "media/world_movie_host.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {
namespace {

using Stage = PanoramaPlugin::Stage;

constexpr float kPi = std::numbers::pi_v<float>;

// `phi` runs round from straight behind, `theta` down from straight up.
PanoramaPlugin::View ViewOf(Vec3 euler, float fieldOfView, Vec2 screen) {
    const float pitch = glm::radians(euler.x);
    // Half a turn is added so that zero lies straight behind, and a sum past the full circle is
    // brought back into it. A yaw of 270 degrees gives 450, so phi is 90 degrees, in radians.
    const float turned = glm::radians(euler.y) + kPi;
    const float width = glm::radians(fieldOfView);
    // A pitch above 180 degrees stands for a negative one: 30 gives a theta of 120 degrees, and
    // 350 gives 350 + 90 - 360 = 80. The height is the width scaled by the screen's shape, so 90
    // degrees on 1600 by 800 pixels gives 45.
    return {.phi = turned > 2 * kPi ? turned - 2 * kPi : turned,
            .theta = pitch + kPi / 2 - (pitch > kPi ? 2 * kPi : 0),
            .width = width,
            .height = width * screen.y / screen.x};
}

}  // namespace

PanoNwControllerWrapper::PanoNwControllerWrapper(LOG_LEVEL playerLogLevel)
    : trace("PanoNwControllerWrapper", playerLogLevel), panoNwCtrl(WorldMovieHost(), Service<HttpClient>()) {
    panoNwCtrl.messages.Subscribe([this](PanoramaPlugin::Message message) { handleMessage(message); });
}

RoutineOf<Result<PanoramaInfo>> PanoNwControllerWrapper::InitEngine(std::string url, MaterialPtr material,
                                                                    PanoramaPlugin::Options options) {
    // Traced before the moves below, which leave `material`, `url` and `options` without their
    // contents.
    trace.Entry("InitEngine", UrlForLog(url), material->name, options.logFile.string(), NameOf(options.logLevel),
                options.bufferSize);
    drawMaterial = std::move(material);
    trace.Call("InitEngine", "panoNwCtrl.initEngine", UrlForLog(url), options.logFile.string(),
               NameOf(options.logLevel), options.bufferSize);
    panoNwCtrl.initEngine(std::move(url), std::move(options));

    std::optional<Result<PanoramaPlugin::Content>> content;
    // The condition stores what it polls, so the wait ends on success and on failure alike, and
    // the result is still there to be told apart afterwards.
    co_await Until([&] { return (content = panoNwCtrl.checkOpened()).has_value(); });
    if (*content) co_return PanoramaInfo(**content);
    trace.Line(LOG_LEVEL::ERROR, "InitEngine error :{}", content->Failure().message);
    co_return content->Failure();
}

// The texture must exist before the plug-in starts, because the plug-in is given the one that
// VideoRenderInit has just put into the material.
void PanoNwControllerWrapper::start(const PanoramaInfo& info, int startTime) {
    trace.Entry("start", "panoInfo", startTime);
    trace.Call("start", "VideoRenderInit");
    VideoRenderInit(info);
    trace.Call("start", "panoNwCtrl.start");
    panoNwCtrl.start(drawMaterial->texture, MovieTime(startTime));
}

void PanoNwControllerWrapper::VideoRenderInit(const PanoramaInfo& info) {
    trace.Entry("VideoRenderInit");
    trace.Call("VideoRenderInit", "allocTextures", info.viewWidth, info.viewHeight);
    allocTextures(info.viewWidth, info.viewHeight);
}

// The size is only traced; the texture is made without one. It is a new object because the
// material may still hold the player's placeholder picture, which is shared and must not be drawn
// over.
void PanoNwControllerWrapper::allocTextures(int width, int height) {
    trace.Entry("allocTextures", width, height);
    drawMaterial->texture = std::make_shared<Texture>();
    drawMaterial->texture->wrap = Texture::Wrap::RepeatAcross;
}

Routine PanoNwControllerWrapper::NativeTextureRenderLoop() {
    trace.Entry("NativeTextureRenderLoop");
    for (;;) {
        co_await EndOfFrame();
        // Without a new frame the time and rate keep the values of the last one drawn.
        if (!panoNwCtrl.checkNextFrame()) continue;
        trace.Line(LOG_LEVEL::VERBOSE, " NativeTextureRenderLoop start drawing next frame");
        currentTime = panoNwCtrl.currentTimestamp().count();
        currentFps = panoNwCtrl.effectiveFps();
        trace.Line(LOG_LEVEL::VERBOSE, " NativeTextureRenderLoop execute draw command");
        panoNwCtrl.draw();
    }
}

// The plug-in ends before the material is let go, since it was given that material's texture to
// draw into. The routine that runs the render loop has to be stopped before this.
void PanoNwControllerWrapper::exit() {
    trace.Entry("exit");
    trace.Call("exit", "panoNwCtrl.exit");
    panoNwCtrl.exit();
    trace.Call("exit", "ReleaseResource");
    ReleaseResource();
}

void PanoNwControllerWrapper::ReleaseResource() {
    trace.Entry("ReleaseResource");
    trace.Call("ReleaseResource", "releaseTextures");
    releaseTextures();
}

void PanoNwControllerWrapper::releaseTextures() {
    trace.Entry("releaseTextures");
    // Gives up this object's share only; the player holds the material too and goes on using it.
    drawMaterial.reset();
}

void PanoNwControllerWrapper::UpdateVrCamera(const Camera& camera, Vec2 screenResolution) {
    trace.Line(LOG_LEVEL::VERBOSE, "--into-> UpdateVrCamera()");
    const Quat rotation = camera.GetNode().Rotation();
    const Vec3 euler = ToEuler(rotation);
    trace.Line(LOG_LEVEL::VERBOSE, "UpdateVrCamera last=({}, {}) curr=({}, {})", lastAngleX, lastAngleY, euler.x,
               euler.y);
    // The comparison is with the angles last sent, not with those of the last frame, so slow
    // turning adds up: two steps of 3 degrees make 6 and are sent. Roll is not compared, and goes
    // out with the next change of pitch or yaw.
    if (std::abs(lastAngleX - euler.x) < MOVE_THREASHOLD && std::abs(lastAngleY - euler.y) < MOVE_THREASHOLD) return;
    lastAngleX = euler.x;
    lastAngleY = euler.y;

    const PanoramaPlugin::View view = ViewOf(euler, camera.fieldOfView, screenResolution);
    trace.Line(LOG_LEVEL::VERBOSE, "UpdateVrCameraUpdateVrCamera (x,y)={}, {} (phi,theta)={}, {}",
               glm::radians(euler.x), glm::radians(euler.y), view.phi, view.theta);
    viewChange(view);
    // Negating x and y while keeping z and w gives the same rotation as seen with the z axis
    // mirrored: pitch and yaw change direction, roll does not.
    updateHead(Quat(rotation.w, -rotation.x, -rotation.y, rotation.z));
}

void PanoNwControllerWrapper::viewChange(PanoramaPlugin::View view) {
    const std::string arguments = fmt::format("{}, {}, {}, {}", view.phi, view.theta, view.width, view.height);
    trace.Line(LOG_LEVEL::VERBOSE, "--into-> viewChange({})", arguments);
    trace.Line(LOG_LEVEL::VERBOSE, "viewChange ==call=> panoNwCtrl.viewChange({})", arguments);
    panoNwCtrl.viewChange(view);
}

void PanoNwControllerWrapper::updateHead(Quat rotation) {
    trace.Line(LOG_LEVEL::VERBOSE, "--into-> updateHead({}, {}, {}, {})", rotation.x, rotation.y, rotation.z,
               rotation.w);
    panoNwCtrl.updateHead(rotation);
}

// A failure is logged here and also returned, so that the player can keep its old camera id.
Result<> PanoNwControllerWrapper::camChange(std::int64_t id) {
    trace.Entry("camChange", id);
    trace.Call("camChange", "panoNwCtrl.camChange", id);
    Result<> changed = panoNwCtrl.camChange(id);
    if (!changed) trace.Line(LOG_LEVEL::ERROR, "camChange error :{}", changed.Failure().message);
    return changed;
}

void PanoNwControllerWrapper::seek(std::int64_t time) {
    trace.Entry("seek");
    trace.Call("seek", "panoNwCtrl.seek", time);
    panoNwCtrl.seek(MovieTime(time));
}

void PanoNwControllerWrapper::pause() {
    trace.Entry("pause");
    trace.Call("pause", "panoNwCtrl.pause");
    panoNwCtrl.pause(Stage::Controller);
}

// The user's pause and the application's have switches of their own, so neither can undo the other.
void PanoNwControllerWrapper::SetSuspended(std::string_view operation, bool value) {
    trace.Line(LOG_LEVEL::DEBUG, "--into-> {}() moviePaused = {}", operation, isPause() ? "True" : "False");
    // The plug-in's pause is a toggle, called alike for pausing and resuming. A second
    // ApplicationPause in a row would set the renderers going again, so a value that is already in
    // force ends here.
    if (std::exchange(suspended, value) == value) return;
    trace.Call(operation, "videoRenderer.pause");
    panoNwCtrl.pause(Stage::VideoRenderer);
    trace.Call(operation, "audioRenderer.pause");
    panoNwCtrl.pause(Stage::AudioRenderer);
}

void PanoNwControllerWrapper::handleMessage(PanoramaPlugin::Message message) {
    trace.Entry("handleMessage", message.what);
    switch (message.what) {
        case PanoramaPlugin::MESSAGE_VIDEO_EOS:
        case PanoramaPlugin::MESSAGE_AUDIO_EOS: OnEndOfStream(message.what); break;
        case PanoramaPlugin::MESSAGE_ERROR:
            // Kept until this object goes; a later error replaces the text. Playback is not
            // stopped here, and the player reports the error through Errored.
            currentError =
                fmt::format("Error message from PanoNwController arg1:{} arg2:{}", message.arg1, message.arg2);
            trace.Line(LOG_LEVEL::ERROR, "handleMessage{}", currentError);
            break;
        default: break;
    }
}

void PanoNwControllerWrapper::OnEndOfStream(int what) {
    const bool ofVideo = what == PanoramaPlugin::MESSAGE_VIDEO_EOS;
    (ofVideo ? isVideoEOS : isAudioEOS) = true;
    // Picture and sound end separately and in either order, so the first of the two messages only
    // sets its flag.
    if (!isVideoEOS || !isAudioEOS) return;
    if (repeats) {
        // Both flags are cleared before the next round. If one stayed set, the first stream to end
        // in that round would already cause a seek, cutting the other short.
        isVideoEOS = isAudioEOS = false;
        trace.Statement("handleMessage", "self.seek", 0);
        seek(0);
        return;
    }
    trace.Line(LOG_LEVEL::DEBUG, "handleMessage play end");
    reachedEnd = true;
    if (PlayController* panel = PlayController::Instance(); panel && ofVideo) panel->CloseMultiCameraArea();
}

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
