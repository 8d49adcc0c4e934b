/*
 * Plays one panorama and steers it from buttons, a slider and the camera's sensors. At start the
 * launch address, if there is one, goes to the player; from then on OnStep turns the camera and
 * copies the player's position and frame rate to the controls. While `slider_dragged` is set, the
 * slider is not overwritten with the position, and swipes do not turn the camera.
 */
#include "media/test_panel/input_control.h"

#include "media/play_panel/play_controller.h"
#include "runtime/core/numbers.h"
#include "runtime/input/input.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

void InputControl::OnStart() {
    constexpr int kFrameRate = 60;
    World::Current().targetFrameRate = kFrameRate;
    ShowLookMode();
    if (content_url.empty()) return;
    parts.panoramaPlayer.url = content_url;
    PlayButtonClick();
}

void InputControl::PlayButtonClick() {
    if (!parts.panoramaPlayer.Play()) Trace().Line(LOG_LEVEL::ERROR, " panoramaPlayer.Play() return false");
}

void InputControl::CameraButtonClick() {
    PanoramaPlayer& player = parts.panoramaPlayer;
    // The test keeps the modulo from dividing by zero. The last camera is followed by the first:
    // with three, id 2 gives (2 + 1) % 3 = 0.
    if (player.CameraNum() > 0) player.CameraChange((player.CurrentCameraId() + 1) % player.CameraNum());
}

void InputControl::SliderDragEnd() {
    slider_dragged = false;
    PanoramaPlayer& player = parts.panoramaPlayer;
    // The slider holds a fraction of the length, as OnStep writes it: 0.25 of 80000 seeks to
    // 20000.
    player.Seek(TruncateToInt(parts.play_slider.Value() * static_cast<double>(player.ContentLength())));
}

void InputControl::GyroButtonClick() {
    gyro_mode = !gyro_mode;
    ShowLookMode();
}

void InputControl::SetVrMode(bool value) {
    vr_mode = parts.camera_object.sideBySide = value;
    vrModeChanged.Raise(value);
}

void InputControl::OnApplicationPause(bool paused) {
    paused ? parts.panoramaPlayer.OnPause() : parts.panoramaPlayer.OnResume();
}

void InputControl::OnStep() {
    if (vr_mode && State<Input>().keys[Key::Escape].pressed) CloseViewer();
    TurnCamera();

    const PanoramaPlayer& player = parts.panoramaPlayer;
    if (!slider_dragged) {
        const auto length = static_cast<float>(player.ContentLength());
        parts.play_slider.SetValueSilently(length > 0 ? static_cast<float>(player.CurrentTime()) / length : 0);
    }
    parts.fpsText.SetText(fmt::format("{:.1f}fps", player.CurrentFPS()));
}

void InputControl::TurnCamera() {
    const Input& input = State<Input>();
    Node& camera = parts.camera_object.GetNode();
    // A head pose wins over the gyroscope, which wins over a swipe, so that a single source sets
    // the rotation in a frame.
    if (input.head) {
        camera.SetLocalRotation(input.head->rotation);
    } else if ((gyro_mode || vr_mode) && input.gyroscope) {
        camera.SetLocalRotation(*input.gyroscope);
    } else {
        Swipe();
    }
}

void InputControl::Swipe() {
    constexpr float kDegreesPerSpeed = 10;
    const Mouse& mouse = State<Input>().mouse;
    const bool moved = mouse.primary.held && !mouse.primary.pressed && mouse.motion != Vec2(0);
    if (!moved || slider_dragged) return;
    // With the default Speed, a motion of 20 turns the camera by 20 * 0.01 * 10 = 2 degrees.
    y_angle -= mouse.motion.x * Speed * kDegreesPerSpeed;
    x_angle += mouse.motion.y * Speed * kDegreesPerSpeed;
    parts.camera_object.GetNode().SetLocalEuler({x_angle, y_angle, 0});
    Trace().Line(LOG_LEVEL::VERBOSE, "x_angle={} y_angle={}", x_angle, y_angle);
}

void InputBufSize::SetBufSize() const {
    if (const auto size = ParseInt64(inputBufSize.GetText())) PlayController::Instance()->panoBufsize = *size;
}

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
