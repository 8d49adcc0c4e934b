#pragma once

#include <string>

#include "media/panorama/panorama_player.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/input_field.h"

namespace orvale::inline Pqlrm::inline PanoramaSample {

// The panorama test panel's control: plays one stream without a scenario, and turns the camera by gyroscope or swipe.
class InputControl final : public Component {
public:
    using LOG_LEVEL = PanoramaSample::LOG_LEVEL;

    // What the scene wires to it.
    struct Parts {
        PanoramaPlayer& panoramaPlayer;
        Camera& camera_object;
        Slider& play_slider;
        Text& fpsText;
        Text& gyroText;
    };

    // Launch data of one character or none is no address.
    InputControl(Parts wired, const std::string& launchData)
        : parts(wired), content_url(launchData.size() > 1 ? launchData : "") {}

    void PlayButtonClick();
    void PauseButtonClick() { parts.panoramaPlayer.TogglePause(); }
    void StopButtonClick() { parts.panoramaPlayer.Stop(); }
    void CameraButtonClick();
    void SliderDragBegin() { slider_dragged = true; }
    void SliderDragEnd();
    // A picture for each eye, for goggles, until CloseViewer or the Escape key.
    void VRButtonClick() { SetVrMode(true); }
    void CloseViewer() { SetVrMode(false); }
    void GyroButtonClick();

    Event<bool> vrModeChanged;
    float Speed = 0.01f;
    // Where there is no gyroscope, a swipe turns the camera in either mode.
    bool gyro_mode = true;
    LOG_LEVEL inputCtrlLogLevel = LOG_LEVEL::ERROR;

private:
    void OnStart() override;
    void OnStep() override;
    void OnApplicationFocus(bool focused) override { Trace().Entry("OnApplicationFocus", focused); }
    void OnApplicationPause(bool paused) override;

    void SetVrMode(bool value);
    void ShowLookMode() { parts.gyroText.SetText(gyro_mode ? "Touch" : "Gyro"); }
    void TurnCamera();
    void Swipe();
    PanoramaTrace Trace() const { return {"InputControl", inputCtrlLogLevel}; }

    Parts parts;
    std::string content_url;
    bool vr_mode = false;
    bool slider_dragged = false;
    float x_angle = 0;
    float y_angle = 0;
};

// Sets the buffer size of the panoramas that start from now on.
class InputBufSize final : public Component {
public:
    explicit InputBufSize(InputField& field) : inputBufSize(field) {}

    // A text that is no integer changes nothing.
    void SetBufSize() const;

private:
    InputField& inputBufSize;
};

}  // namespace orvale::inline Pqlrm::inline PanoramaSample
