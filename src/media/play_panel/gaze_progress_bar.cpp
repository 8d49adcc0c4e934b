/*
 * Builds a movie's seek bar and keeps it in step with VideoContentManager. The bar begins
 * disarmed: a first click arms the slider, and a further one is handed to the slider's collider,
 * where SliderInput turns the gaze point into a value. Changes of the slider reach SeekProgress,
 * while SyncProgress brings the movie's position back to the bar and the label.
 */
#include "media/play_panel/gaze_progress_bar.h"

#include "media/neighbours.h"
#include "media/tracking/video_content_manager.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

std::string MinutesAndSeconds(float milliseconds) {
    // Parts of a second are dropped and hours are not split off: 125900 gives "2:05", and 3600000
    // gives "60:00".
    const int seconds = TruncateToInt(milliseconds / 1000);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

// Where the gaze meets that node's collider, whatever lies in front of it.
std::optional<Vec3> GazeOn(const Node& node) {
    const GazePointer* gazePointer = Scenes().Find<GazePointer>();
    if (!gazePointer) return std::nullopt;
    for (const RayHit& hit : RaycastAll(gazePointer->GetNode().ForwardRay())) {
        if (&hit.collider->GetNode() == &node) return hit.point;
    }
    return std::nullopt;
}

}  // namespace

void SliderVideoManager::OnCreate() {
    slider.OnChanged.Subscribe(*this, [this](float value) { SeekProgress(value); });
}

void SliderVideoManager::SyncProgress() {
    const VideoContentManager& tracker = *VideoContentManager::Instance();
    // A value set while the tracker was busy is tried again at each call until the tracker is
    // free.
    if (waitingValue) SeekProgress(*waitingValue);
    const float length = tracker.nowData.contentLength;
    // Also keeps the division below from meeting a length of zero.
    if (length <= 0) return time.SetText("-:-- / -:--");

    const bool beingSet = slider.Dragging() || tracker.isBusy;
    // Set silently, because a reported change would come back through SeekProgress as a seek.
    if (!beingSet) slider.SetValueSilently(tracker.nowData.currentTime / length);
    // While the user drags or the tracker is busy, the label follows the handle: 0.25 of 200000
    // shows "0:50 / 3:20". Otherwise it follows the movie, held to its length.
    const float position = beingSet ? slider.Value() * length : std::min(tracker.nowData.currentTime, length);
    time.SetText(fmt::format("{} / {}", MinutesAndSeconds(position), MinutesAndSeconds(length)));
}

void SliderVideoManager::SeekProgress(float value) {
    VideoContentManager& tracker = *VideoContentManager::Instance();
    // Only the latest value waits; a newer one replaces it.
    waitingValue = tracker.isBusy ? std::optional(value) : std::nullopt;
    tracker.Seek(value * tracker.nowData.contentLength);
}

void SliderInput::OnCreate() {
    slider = GetNode().Get<Slider>();
    sliderUI = GetNode().Get<UICollider>();
    SetEnabled(false);
}

void SliderInput::OnShown() {
    sliderUI->OnClickedAction = [this] { Click(); };
}

void SliderInput::Click() {
    if (!slider->Interactable()) return;
    const Rect track = GetNode().FirstChild()->LocalRect();
    // The gaze's share of the track's width: on a track from -200 to 200, a gaze at 100 gives 300
    // / 400 = 0.75.
    slider->SetValue((GetGazedPoint().x - track.min.x) / track.Size().x);
}

Vec2 SliderInput::GetGazedPoint() const {
    const std::optional<Vec3> point = GazeOn(GetNode());
    return point ? Vec2(GetNode().FirstChild()->ToLocal(*point)) : Vec2(0);
}

void SliderHandleActiveController::OnCreate() {
    Control::OnCreate();
    GetNode().Add<UICollider>().OnClickedAction = [this] { ClickedActiveArea(); };
    DeactivateHandle();
}

void SliderHandleActiveController::OnStep() {
    // A press keeps the bar armed even when the gaze leaves it.
    if (slider.Interactable() && !isClicked && !GazeOn(GetNode())) DeactivateHandle();
}

void SliderHandleActiveController::OnHidden(HideReason reason) {
    if (reason == HideReason::Deactivated) DeactivateHandle();
}

void SliderHandleActiveController::ClickedActiveArea() {
    slider.Interactable() ? slider.GetNode().Get<UICollider>()->ExecuteAction() : SetArmed(true);
}

// Arming comes first, so that the slider can be interacted with when the press reaches it. Release
// runs the other way round, and the slider lets go before it is disarmed.
void SliderHandleActiveController::Press(Vec3 point) {
    OnPointerDown();
    slider.Press(point);
}

void SliderHandleActiveController::Release() {
    slider.Release();
    OnPointerUp();
}

void SliderHandleActiveController::OnPointerDown() {
    Log::Debug("有効化");
    // Turning stays off until OnPointerUp allows it again, so the two must come in pairs.
    neighbours::AllowTurningByDrag(false);
    SetArmed(true);
    isClicked = true;
}

void SliderHandleActiveController::OnPointerUp() {
    Log::Debug("無効化");
    neighbours::AllowTurningByDrag(true);
    DeactivateHandle();
    isClicked = false;
}

void SliderHandleActiveController::SetArmed(bool armed) {
    slider.SetInteractable(armed);
    // Disarmed is the bar's ordinary state, and must not look disabled.
    slider.GetNode().SetGroupOpacity(1);
    slider.handle->SetActive(armed);
    slider.GetNode().Get<SliderInput>()->SetEnabled(armed);
}

GazeProgressBar GazeProgressBar::AddTo(Node& parent, Box box) {
    constexpr float kTimeWidth = 190;
    Node& area = AddBox(parent, "ProgressBarArea", box);
    const Vec2 size{box.size.x - kTimeWidth - Theme::kGap, box.size.y};
    // Offsets are between centres: the bar ends up at the area's left edge and the time at its
    // right, with the gap between them.
    Node& bar = AddBox(area, "Bar", {{(size.x - box.size.x) / 2, 0}, size});
    Slider& slider = AddSlider(bar, "Slider", {.size = size});
    // The order matters: SliderInput looks up the collider when it is created, and the arming
    // control added next looks up SliderInput.
    slider.GetNode().Add<UICollider>();
    slider.GetNode().Add<SliderInput>();
    auto& arming = AddBox(bar, "SeekBar", {.size = size}).Add<SliderHandleActiveController>(slider);
    Text& time = AddLabel(area, "Time", {{(box.size.x - kTimeWidth) / 2, 0}, {kTimeWidth, Theme::kIconSize}}, "");
    time.style.wrap = false;
    area.Add<SliderVideoManager>(slider, time);
    return {&area, &slider, &arming};
}

}  // namespace orvale
