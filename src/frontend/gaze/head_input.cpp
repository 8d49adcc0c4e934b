/*
 * Lets the wearer click by looking. In the late step the head's forward ray feeds GazeProbe, whose
 * events call Enter and Leave; Enter accepts a target and shows the ring gauge, and RunGauge
 * counts it down in the following steps. When it is empty, ClickObject decides by the target's
 * name whether to click, and Lock refuses new targets until CheckLock sees the head move.
 * ChoosePointer switches between the gaze dot and the controllers, depending on the scene, the
 * panel shown and the connected controllers.
 */
#include "frontend/gaze/head_input.h"

#include <algorithm>

#include "engine/dialogs/client_dialog_manager.h"
#include "engine/input/hit_test.h"
#include "engine/scenes/scene_names.h"
#include "frontend/gaze/gaze_targets.h"
#include "frontend/headset/pvr_controller_cursor.h"
#include "frontend/headset/scene_keyboard.h"
#include "frontend/neighbours.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/rig/input_scene_view.h"
#include "frontend/rig/rig_sounds.h"
#include "platform/device/device.h"
#include "runtime/core/log.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr int kFullGauge = 100;
// Short of the walls.
constexpr float kReach = 12;
constexpr float kRestingDistance = 3;
constexpr float kDotSize = 9;
constexpr float kGaugeSize = 56;

bool DialogIsOpen() {
    const ClientDialogManager* dialogs = ClientDialogManager::Instance();
    return dialogs && dialogs->openDialog;
}

bool OnPermissionScene() {
    return Scenes().ActiveName() == "PermissionScene";
}

bool IsPackButton(const std::string& name) {
    // The pack names count in the login scene alone; a button of the same name elsewhere is not
    // clicked through this test.
    if (Scenes().ActiveName() != SceneNames::kQdLogin) return false;
    const std::vector<std::string> names = neighbours::PackChoiceButtonNames();
    return std::ranges::find(names, name) != names.end();
}

// The names of the keys would spell out a password.
std::string_view LoggedName(const Node& node) {
    return node.FindInParents<SceneKeyboard>() ? std::string_view("Key") : node.Name();
}

void ClickControl(const Node& node) {
    if (Control* control = node.Get<Control>()) control->Click();
}

}  // namespace

HeadInput& HeadInput::AddTo(Node& head) {
    return head.AddChild("HeadInput").Add<HeadInput>();
}

void HeadInput::OnCreate() {
    headTransform = GetNode().Parent();
    se_count = GetNode().Add<AudioSource>(CountSound());
    se_decision = GetNode().Add<AudioSource>(DecisionSound());

    Node& canvas = AddWorldCanvas(GetNode(), "Reticle", kRestingDistance, 0, 0, DrawLayer::Pointer);
    reticle = canvas.Get<Canvas>();
    cursor_under = AddIcon(canvas, "cursor_under", {{}, Vec2(kGaugeSize)}, Icon::Ring, Theme::kWell.WithAlpha(0.7f));
    cursor = AddIcon(canvas, "cursor", {{}, Vec2(kGaugeSize)}, Icon::Ring, Theme::kText);
    cursor->fill = Image::Fill::Radial;
    // The dark rim keeps it visible on a bright picture.
    dot = AddIcon(canvas, "dot", {{}, Vec2(kDotSize * 1.6f)}, Icon::Disc, Theme::kWell.WithAlpha(0.6f)).GetNode();
    AddIcon(*dot, "Centre", {{}, Vec2(kDotSize)}, Icon::Disc);
    // Sets the starting state, a full and hidden gauge. It needs the images made above.
    Leave();

    probe.OnEnter.Subscribe([this](Collider& collider) { Enter(collider); });
    probe.OnExit.Subscribe([this] { Leave(); });
}

void HeadInput::OnStep() {
    if (OnPermissionScene()) {
        ShowGauge(false);
        return dot->SetActive(false);
    }
    // Comes before the gauge: switching to the controller hides the gauge, which then stops in
    // this same step instead of counting on.
    ChoosePointer();
    RunGauge();
}

// Late, when the head has its pose for the frame: the turn that reaches a control also releases the lock.
void HeadInput::OnLateStep() {
    if (OnPermissionScene()) return;
    CheckLock();
    const std::optional<RayHit> seen = PickVisible(GetNode().ForwardRay(), kReach);
    probe.Update(seen);

    const float distance = seen ? seen->distance : kRestingDistance;
    // The reticle lies on what is seen and is scaled by the same distance, so it looks equally
    // large everywhere: at 6 m it has twice the scale it has at 3 m.
    reticle->GetNode().SetLocalPosition(kForward * distance);
    reticle->GetNode().SetLocalScale(Vec3(distance * Theme::kMetresPerUnitAtOneMetre));
}

void HeadInput::OnHidden(HideReason reason) {
    // No late step will report the exit of a deactivated head. Clearing the probe raises it now
    // and ends the dwell, so no old target is waiting when the head returns.
    if (reason == HideReason::Deactivated) probe.Update(std::nullopt);
}

void HeadInput::YieldToPointer() {
    Leave();
    Lock();
}

void HeadInput::Enter(Collider& collider) {
    // The probe reports a collider once, so a target refused here, or by Admits, is offered again
    // only after the gaze has left it.
    if (lockFlag) return;
    const Node& node = collider.GetNode();
    Log::Debug("{} / {}", LoggedName(node), isTouch ? "True" : "False");
    if (!Admits(node)) return;

    // The probe raises the exit of the old target first, and Leave clears `isTouch`, so this
    // accepts whatever is not a canvas.
    isTouch = !isTouch && !GazeTargets::IsCanvas(node.Name());
    if (!isTouch) return;
    Log::Debug("トリガー : {}", LoggedName(node));
    nowObject = node.Name();
    nowCollider = collider;
    ShowGauge(true);
}

bool HeadInput::Admits(const Node& node) {
    if (DialogIsOpen()) {
        if (!GazeTargets::IsDialogButton(node.Name())) return false;
        Log::Debug("ダイアログ上のボタン");
        return true;
    }
    // Someone who types with a controller looks at the keys without meaning to strike them.
    if (node.FindInParents<SceneKeyboard>()) return dot->ActiveSelf();
    if (checkInput && checkInput == InputField::Focused()) return false;
    checkInput = nullptr;
    return true;
}

void HeadInput::Leave() {
    isTouch = false;
    SetGauge(kFullGauge);
    ShowGauge(false);
    // Cleared last: the calls above go through SetGauge, which needs the collider to set its
    // control's dwell back to 0.
    nowCollider = nullptr;
}

void HeadInput::Lock() {
    lockFlag = true;
    lockVector = headTransform->LocalEuler();
}

void HeadInput::CheckLock() {
    constexpr float kThreshold = 0.5f;
    if (!lockFlag) return;
    const Vec3 head = headTransform->LocalEuler();
    const float moved = glm::dot(head - lockVector, head - lockVector);
    if (moved == 0 || moved == kThreshold) return;
    Log::Debug("ロック解除：Head：({0}, {1}, {2}) / Lock：({3}, {4}, {5}) / dw：{6} / up：{6}", head.x, head.y, head.z,
               lockVector.x, lockVector.y, lockVector.z, moved);
    lockFlag = false;
}

// Without a headset the dot is only ever switched on, in goggle mode. With one, the login scene
// always gets the dot, the sign-in panel gets the controllers if one is connected, and the list or
// waiting panel gets the dot once no gauge is running. In other cases the last choice stands.
void HeadInput::ChoosePointer() {
    if (!isHMD) {
        if (CameraMode::GoggleMode()) dot->SetActive(true);
        return;
    }
    const bool onLogin = Scenes().ActiveName() == SceneNames::kQdLogin;
    if (!onLogin && SigninPanelShown()) {
        AnyControllerConnected() ? OfferController() : OfferDot();
    } else if (onLogin || (!GaugeShown() && ListOrWaitingPanelShown())) {
        OfferDot();
    }
}

void HeadInput::OfferDot() {
    dot->SetActive(true);
    if (controller) controller->SetActive(false);
}

void HeadInput::OfferController() {
    // Returns if the controllers are already on offer, so the gauge is hidden and the controllers
    // are reset just at the change, not in each step.
    if (!controller || (controller->ActiveSelf() && !dot->ActiveSelf())) return;
    controller->SetActive(true);
    ShowGauge(false);
    dot->SetActive(false);
    // The ray starts out where the trainee is looking.
    if (Device* device = World::Current().Find<Device>()) device->ResetControllers();
}

void HeadInput::ShowGauge(bool shown) {
    cursor->GetNode().SetActive(shown);
    cursor_under->GetNode().SetActive(shown);
    // Refills the gauge, so the next dwell starts from 100 again.
    if (!shown) SetGauge(kFullGauge);
}

void HeadInput::RunGauge() {
    if (!GaugeShown()) {
        se_count->loop = false;
        return se_count->Stop();
    }
    // Counts steps, not seconds: a dwell takes 100 steps with a headset and 50 without. At 50
    // steps a second that is 2 s or 1 s.
    SetGauge(std::max(gaugeSteps - (isHMD ? 1 : 2), 0));
    if (gaugeSteps == 0) {
        se_count->Stop();
        se_decision->PlayOneShot(se_decision->clip);
        // Refills the gauge but keeps `nowCollider`, which ClickObject needs.
        ShowGauge(false);
        ClickObject();
        // Locks after the click, so that whatever the click brings up under the resting gaze does
        // not start a dwell of its own.
        Lock();
    } else if (!se_count->IsPlaying()) {
        se_count->loop = true;
        se_count->Play();
    }
}

void HeadInput::SetGauge(int stepsLeft) {
    gaugeSteps = stepsLeft;
    // The ring shows what is left and the control what has passed: 75 steps left give a fill of
    // 0.75 and a dwell of 0.25.
    cursor->fillAmount = static_cast<float>(stepsLeft) / kFullGauge;
    if (Control* control = nowCollider ? nowCollider->GetNode().Get<Control>() : nullptr)
        control->SetDwell(1 - cursor->fillAmount);
}

void HeadInput::ClickObject() {
    // The target may have been destroyed or hidden while the gauge ran.
    if (!nowCollider || !nowCollider->Shown()) return;
    const Node& target = nowCollider->GetNode();
    if (nowObject == GazeTargets::kDebugTarget) {
        Log::Debug("debugModeTarget :{}", nowObject);
        ClickControl(target);
    } else if (GazeTargets::IsTextField(nowObject)) {
        checkInput = target.Get<InputField>();
        ClickControl(target);
    } else if (GazeTargets::IsButton(nowObject) || target.FindInParents<SceneKeyboard>()) {
        Log::Debug("HeadInput : {}", LoggedName(target));
        ClickControl(target);
        isTouch = false;
    } else if (IsPackButton(nowObject)) {
        ClickControl(target);
    }
}

}  // namespace orvale
