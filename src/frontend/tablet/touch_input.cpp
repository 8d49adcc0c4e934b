#include "frontend/tablet/touch_input.h"

#include "engine/input/hit_test.h"
#include "engine/settings/settings.h"
#include "frontend/neighbours.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/rig/input_scene_view.h"
#include "frontend/rig/rig_sounds.h"
#include "frontend/rig/save_camera.h"
#include "frontend/tablet/phone_viewer.h"
#include "media/screens/ui_video.h"
#include "runtime/core/log.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

Quat Attitude() {
    return State<Input>().gyroscope.value_or(kNoRotation);
}

Quat QuarterTurn(Vec3 axis) {
    return glm::angleAxis(glm::radians(90.f), axis);
}

bool Touched() {
    return State<Input>().mouse.primary.pressed;
}

void CopyNetworkQuality() {
    using enum Constants::QualityMode;
    const Constants::QualityMode mode = neighbours::NetworkQualityMode();
    if (mode == Normal || mode == Low || mode == Download) Settings::Get().Quality = mode;
}

}  // namespace

TouchInput* TouchInput::Active() {
    const SaveCamera* rigs = SaveCamera::Instance();
    return rigs ? rigs->GetNode().Find<TouchInput>() : nullptr;
}

void TouchInput::OnCreate() {
    pointer = GetNode().Add<TouchPointer>();
    se_decision = GetNode().Add<AudioSource>(DecisionSound());
    headInput = HeadInput::AddTo(GetNode());
    headInput->isHMD = false;
    headInput->GetNode().SetActive(false);

    buttons = CameraButtons::Build();
    buttons.root->SetActive(false);
    for (const Ref<Button>& optional : {buttons.gyroButton, buttons.goggleButton, buttons.cameraMoveSwitch})
        optional->GetNode().SetActive(false);
}

void TouchInput::OnStart() {
    buttons.root->SetActive(true);
    buttons.initializeButton->OnClick.Subscribe(*this, [this] { ClickCameraInitialize(); });
    buttons.gyroButton->OnClick.Subscribe(*this, [this] { ClickCameraOperation(); });
    buttons.goggleButton->OnClick.Subscribe(*this, [this] { ClickCameraGoggle(); });
    buttons.viewerCloseButton->OnClick.Subscribe(*this, [this] { ClickCameraGoggle(); });
    buttons.cameraMoveSwitch->OnClick.Subscribe(*this, [this] { ChangeCameraMove(); });
    // At once, so that nobody in goggles sees a flat picture between two scenes.
    if (CameraMode::GoggleMode()) ShowGoggles(true);
    StartRoutine(CheckMode());
}

Routine TouchInput::CheckMode() {
    co_await NextFrame();
    co_await NextFrame();
    mainCamera = GetNode().Get<Camera>();
    GetNode().SetLocalRotation(kNoRotation);
    if (!State<Input>().gyroscope) co_return;

    buttons.gyroButton->GetNode().SetActive(true);
    buttons.goggleButton->GetNode().SetActive(true);
    if (CameraMode::GoggleMode()) {
        Log::Debug("goggleに変更");
        ClickCameraInitialize();
    } else if (CameraMode::GyroMode()) {
        Log::Debug("gyroに変更");
        ChangeGyroMode();
    } else {
        Log::Debug("swipeに変更");
        ChangeSwipeMode();
    }
}

void TouchInput::ClickCameraOperation() {
    CameraMode::GyroMode() ? ChangeSwipeMode() : ChangeGyroMode();
}

void TouchInput::ChangeGyroMode() {
    State<CameraMode>().gyroMode = true;
    SetButtonKind(*buttons.gyroButton, ButtonKind::Primary);
    ClickCameraInitialize();
}

void TouchInput::ChangeSwipeMode() {
    State<CameraMode>().gyroMode = false;
    SetButtonKind(*buttons.gyroButton, ButtonKind::Normal);
}

void TouchInput::ClickCameraGoggle() {
    State<CameraMode>().gogglesMode = !CameraMode::GoggleMode();
    ShowGoggles(CameraMode::GoggleMode());
    ClickCameraInitialize();
}

void TouchInput::ShowGoggles(bool on) {
    PhoneViewer::Get().SetStereo(on);
    buttons.buttonCanvas->SetActive(!on);
    buttons.viewerCanvas->SetActive(on);
    headInput->GetNode().SetActive(on);
}

void TouchInput::ClickCameraInitialize() {
    nowClick = true;
    lastMousePosition.reset();
    const Quat was = GetNode().LocalRotation();
    Log::Debug("ClickCameraInitialize : ({}, {}, {}, {}) / GyroMode : {} / GoggleMode : {}", was.x, was.y, was.z, was.w,
               CameraMode::GyroMode() ? "True" : "False", CameraMode::GoggleMode() ? "True" : "False");

    if (CameraMode::GyroMode()) {
        init = YawPart(Attitude());
    } else {
        GetNode().SetLocalRotation(kNoRotation);
    }
    if (!CameraMode::GoggleMode()) return;
    if (PhoneViewer::Get().Ready()) {
        PhoneViewer::Get().Recentre();
        TakeGoggleReference();
    } else {
        Log::Debug("wait動作");
        StartRoutine(WaitForViewer());
    }
}

Routine TouchInput::WaitForViewer() {
    while (CameraMode::GoggleMode() && !PhoneViewer::Get().Ready()) co_await Seconds(1);
    TakeGoggleReference();
}

void TouchInput::TakeGoggleReference() {
    if (CameraMode::GyroMode()) return;
    init = YawPart(QuarterTurn(kRight) * PhoneViewer::Get().CentreEye() * QuarterTurn(kForward));
}

void TouchInput::OnStep() {
    // The sign-in form needs the screen's keyboard, and is not to be drawn in stereo even in the first frames.
    if (isCameraMove && CameraMode::GoggleMode() && SigninPanelShown()) return ClickCameraGoggle();
    if (Ready()) {
        OfferFlatScreen();
        if (isCameraMove && !MoveCamera()) return;
    }
    CopyNetworkQuality();
}

bool TouchInput::MoveCamera() {
    if (CameraMode::GoggleMode()) {
        FollowGoggles();
        return true;
    }
    if (std::exchange(nowClick, false)) return false;
    if (Touched()) SoundTap();
    if (CameraMode::GyroMode()) {
        GetNode().SetRotation(glm::inverse(init) * Attitude());
    } else {
        Swipe();
    }
    return true;
}

void TouchInput::FollowGoggles() {
    const Quat eye = PhoneViewer::Get().CentreEye();
    GetNode().SetRotation(isNormal ? eye : glm::inverse(init) * eye * QuarterTurn(kForward));
    if (State<Input>().keys[Key::Escape].pressed) ClickCameraGoggle();
    if (DoubleTap()) isNormal = !isNormal;
    if (Touched()) ClickCameraInitialize();
}

void TouchInput::Swipe() {
    const Mouse& mouse = State<Input>().mouse;
    if (!mouse.primary.held || !mouse.position) return lastMousePosition.reset();
    if (mouse.primary.pressed) BeginSwipe();
    if (!lastMousePosition || (pointer->HoldsTheTouch() && !mouse.primary.pressed)) return;

    const Vec2 travel = *mouse.position - *lastMousePosition;
    newAngle += Vec2(travel.y, -travel.x) * rotationSpeed;
    GetNode().SetLocalEuler({newAngle, 0});
    lastMousePosition = mouse.position;
}

void TouchInput::BeginSwipe() {
    newAngle = GetNode().LocalEuler();
    lastMousePosition = State<Input>().mouse.position;
}

void TouchInput::SoundTap() const {
    constexpr float kReach = 10;
    const std::optional<Vec2> touch = State<Input>().mouse.position;
    const std::optional<RayHit> hit = touch ? PickVisible(mainCamera->ScreenRay(*touch), kReach) : std::nullopt;
    if (hit && hit->collider->GetNode().Get<Button>()) se_decision->PlayOneShot(se_decision->clip);
}

bool TouchInput::DoubleTap() {
    constexpr float kLongestGap = 0.2f;
    if (!doubleTapTime) {
        if (Touched()) doubleTapTime = 0;
        return false;
    }
    *doubleTapTime += Time().delta;
    const bool inTime = *doubleTapTime < kLongestGap;
    if (!inTime || Touched()) doubleTapTime.reset();
    return inTime && Touched();
}

void TouchInput::OfferFlatScreen() {
    if (flatScreen && !flatScreen->HasItem()) ChangeCameraMove();
    buttons.cameraMoveSwitch->GetNode().SetActive(flatScreen || UIVideo::Latest());
}

void TouchInput::ChangeCameraMove() {
    UIVideo* screen_2d = UIVideo::Latest();
    if (flatScreen) {
        std::exchange(flatScreen, nullptr)->GetNode().Destroy();
    } else if (screen_2d && mainCamera) {
        flatScreen = Node::Create("FlatScreenView").Add<FlatScreenView>(*screen_2d, *mainCamera);
    }
    isCameraMove = !flatScreen;
    SetButtonKind(*buttons.cameraMoveSwitch, flatScreen ? ButtonKind::Primary : ButtonKind::Normal);
    GetNode().SetLocalRotation(kNoRotation);
}

}  // namespace orvale
