#pragma once

#include <optional>

#include "frontend/gaze/head_input.h"
#include "frontend/tablet/camera_buttons.h"
#include "frontend/tablet/flat_screen_view.h"
#include "frontend/tablet/touch_pointer.h"

namespace orvale {

// Turns the camera of its node, the tablet rig's, by swipe, by gyroscope or in goggles.
class TouchInput : public Component {
public:
    // None while the tablet rig is not the active one.
    static TouchInput* Active();

    // False in a scene's first frames, before the mode is taken up.
    bool Ready() const { return static_cast<bool>(mainCamera); }

    // Recentres the view.
    void ClickCameraInitialize();
    // Between swipe and gyro.
    void ClickCameraOperation();
    // Into or out of the goggles.
    void ClickCameraGoggle();
    // Between the free view and a still one that the scenario's flat movie fills.
    void ChangeCameraMove();

    // False holds the camera still.
    bool isCameraMove = true;
    // Degrees for each pixel of a swipe: pitch, then yaw.
    Vec2 rotationSpeed{0.05f};
    // The heading at the last recentre.
    Quat init = kNoRotation;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;

private:
    Routine CheckMode();
    void ChangeGyroMode();
    void ChangeSwipeMode();
    void ShowGoggles(bool on);
    Routine WaitForViewer();
    void TakeGoggleReference();

    // Answers whether the frame's work goes on.
    bool MoveCamera();
    void FollowGoggles();
    void Swipe();
    void BeginSwipe();
    void SoundTap() const;
    bool DoubleTap();
    void OfferFlatScreen();

    Ref<Camera> mainCamera;
    Ref<TouchPointer> pointer;
    Ref<HeadInput> headInput;
    Ref<AudioSource> se_decision;
    CameraButtons buttons;
    Ref<FlatScreenView> flatScreen;

    // None between swipes.
    std::optional<Vec2> lastMousePosition;
    Vec2 newAngle{0};
    // Whether the phone lies in the goggles the usual way round.
    bool isNormal = true;
    // A recentre skips the next frame's turn.
    bool nowClick = false;
    // Since a first tap; none when no second is awaited.
    std::optional<float> doubleTapTime;
};

}  // namespace orvale
