#pragma once

#include <optional>

#include "engine/input/gaze_pointer.h"
#include "runtime/ui/widgets.h"

// The play panel's progress bar: a slider that follows the tracked movie, and seeks when the trainee sets it.
namespace orvale {

// Ties the slider, and the time beside it, to the progress tracker.
class SliderVideoManager final : public Component {
public:
    SliderVideoManager(Slider& bar, Text& timeLabel) : slider(bar), time(timeLabel) {}

    // Leaves the slider alone while the length is unknown, and while the trainee is setting it.
    void SyncProgress();
    // The tracker drops a seek during another, so a drag's latest value waits here for its turn.
    void SeekProgress(float value);

private:
    void OnCreate() override;
    void OnStep() override { SyncProgress(); }
    void OnHidden(HideReason) override { waitingValue.reset(); }

    Slider& slider;
    Text& time;
    std::optional<float> waitingValue;
};

// On the slider's node. While enabled, a click on the slider's hit area sets it to the point looked at.
class SliderInput final : public Component {
public:
    void Click();
    // In the track's coordinates; its middle when the gaze misses the slider.
    Vec2 GetGazedPoint() const;

private:
    void OnCreate() override;
    void OnShown() override;
    void OnHidden(HideReason) override { sliderUI->OnClickedAction = nullptr; }

    Slider* slider = nullptr;
    UICollider* sliderUI = nullptr;
};

// Lies over the slider and arms it, so that a passing gaze does not seek. The first click by gaze or controller arms it
// until the gaze leaves, and the next one seeks. A pointer arms it for as long as it is pressed, and drags it.
// It is a Slider itself so that pointers treat a press on it as the start of a drag.
class SliderHandleActiveController final : public Slider {
public:
    explicit SliderHandleActiveController(Slider& bar) : slider(bar) {}

    void OnPointerDown();
    void OnPointerUp();
    void ClickedActiveArea();
    void DeactivateHandle() { SetArmed(false); }

    void Press(Vec3 point) override;
    void Drag(Vec3 point) override { slider.Drag(point); }
    void Release() override;

    UICollider& HandleActiveUI() const { return *GetNode().Get<UICollider>(); }

private:
    void OnCreate() override;
    void OnStep() override;
    void OnHidden(HideReason reason) override;
    void SetArmed(bool armed);

    Slider& slider;
    bool isClicked = false;
};

struct GazeProgressBar {
    // The time stands at the right end of the box.
    static GazeProgressBar AddTo(Node& parent, Box box);

    Node* area;
    Slider* slider;
    SliderHandleActiveController* arming;
};

}  // namespace orvale
