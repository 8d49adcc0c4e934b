#include "sharing/gaze/gaze_direction.h"

#include "classroom/messages/messanger_controller.h"
#include "engine/settings/settings.h"
#include "engine/ui/ui_metrics.h"
#include "frontend/rig/camera_mode.h"
#include "frontend/rig/save_camera.h"
#include "runtime/core/numbers.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr float kSteadySeconds = 3;
// How far each component of the rotation may move in a frame: worn on the head, and held in the hand.
constexpr float thresholdVR = 0.001f;
constexpr float thresholdTA = 0.00001f;

constexpr float kQuarterTurn = 90;
constexpr Color kShade = Theme::kWell.WithAlpha(0.6f);
constexpr Box kShadeBox{.size = Vec2(88)};
constexpr Box kMarkerBox{.size = Vec2(72)};
constexpr Box kGaugeBox{.size = Vec2(124)};

std::string Describe(Quat rotation) {
    return fmt::format("{0},{1},{2},{3}", FormatFloat(rotation.x), FormatFloat(rotation.y), FormatFloat(rotation.z),
                       FormatFloat(rotation.w));
}

}  // namespace

void GazeDirection::StartGetGazeDirection() {
    IsGazeActive = IsGazeGet = true;
}

void GazeDirection::EndGazeDirection() {
    IsGazeActive = IsGazeGet = false;
    HideGauge();
}

void GazeDirection::OnCreate() {
    Node& canvas =
        AddWorldCanvas(GetNode(), "GazeMarker", UIMetrics::kPlaneDistance, 0, -kQuarterTurn, DrawLayer::FixedUi);
    AddIcon(canvas, "Shade", kShadeBox, Icon::Disc, kShade);
    AddIcon(canvas, "Target", kMarkerBox, Icon::Recentre, Theme::kWarning);
    gauge = &AddIcon(canvas, "Gauge", kGaugeBox, Icon::Ring, kShade).GetNode();
    gauge_white = &AddIcon(*gauge, "Fill", kGaugeBox, Icon::Ring);
    gauge_white->fill = Image::Fill::Radial;
    marker = canvas.Get<Canvas>();
    marker->SetEnabled(false);
    HideGauge();
}

void GazeDirection::OnStep() {
    if (Settings::Get().TrainingMode != Constants::ClientTrainingMode::Group) EndGazeDirection();
    marker->SetEnabled(IsGazeActive);
    if (IsGazeGet) FollowHead();
}

void GazeDirection::FollowHead() {
    const Node* head = SaveCamera::Instance() ? SaveCamera::Instance()->GetHeadObject() : nullptr;
    if (!head) return;
    GetNode().SetLocalRotation(head->LocalRotation() * FromEuler({kQuarterTurn, 0, 0}));
    GetGazeDirection(GetNode().LocalRotation());
}

void GazeDirection::GetGazeDirection(Quat direction) {
    const bool steady = GetCheck(direction);
    lastTimeDirection = direction;
    Log::Debug("{}", steady ? "取得できる" : "×");
    if (!steady) return HideGauge();

    gauge->SetActive(true);
    waitTime -= Time().delta;
    gauge_white->fillAmount = waitTime / kSteadySeconds;
    Log::Debug("取得まで：{}", waitTime);
    if (waitTime > 0) return;

    Log::Debug("注視方向取得：{}", Describe(direction));
    Messages().regardPositionSpecificationBehaviour->Send("gazeShow," + Describe(direction));
    EndGazeDirection();
}

bool GazeDirection::GetCheck(Quat direction) const {
    const float threshold = SaveCamera::HeadsetRigActive() || CameraMode::GoggleMode() ? thresholdVR : thresholdTA;
    const Quat change = direction - lastTimeDirection;
    return std::abs(change.x) <= threshold && std::abs(change.y) <= threshold && std::abs(change.z) <= threshold;
}

void GazeDirection::HideGauge() {
    waitTime = kSteadySeconds;
    gauge_white->fillAmount = 1;
    gauge->SetActive(false);
}

}  // namespace orvale
