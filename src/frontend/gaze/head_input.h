#pragma once

#include <string>

#include "frontend/gaze/gaze_probe.h"
#include "platform/audio/audio_source.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/input_field.h"

namespace orvale {

// Clicks the control that the gaze rests on, once a ring gauge has run out. It also decides whether the menus offer the
// gaze dot or the controller's ray.
class HeadInput : public Component {
public:
    // Adds it below a head, with its dot, its gauge and its sounds.
    static HeadInput& AddTo(Node& head);

    // A pointer has clicked: the dwell ends, and no other begins until the head moves.
    void YieldToPointer();

    // The gauge runs twice as fast without a headset.
    bool isHMD = true;
    // The controllers and their ray; the tablet rig has none.
    Ref<Node> controller;
    // Holds the dot and the gauge, at the depth of what they lie on.
    Ref<Canvas> reticle;
    Ref<Image> cursor;
    Ref<Image> cursor_under;
    Ref<Node> dot;

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnLateStep() override;
    void OnHidden(HideReason) override;

private:
    void Enter(Collider& collider);
    bool Admits(const Node& node);
    void Leave();

    void Lock();
    void CheckLock();
    void ChoosePointer();
    void OfferDot();
    void OfferController();

    bool GaugeShown() const { return cursor->GetNode().ActiveSelf(); }
    void ShowGauge(bool shown);
    void RunGauge();
    void SetGauge(int stepsLeft);
    void ClickObject();

    GazeProbe probe;
    Ref<AudioSource> se_count;
    Ref<AudioSource> se_decision;
    Ref<Node> headTransform;
    int gaugeSteps = 0;

    // A target has been accepted and waits for its click.
    bool isTouch = false;
    std::string nowObject;
    Ref<Collider> nowCollider;
    // The field that a gaze gave the keyboard to; it holds off other targets for as long as it has it.
    Ref<InputField> checkInput;
    // Targets are refused until the head turns from `lockVector`.
    bool lockFlag = false;
    Vec3 lockVector{0};
};

}  // namespace orvale
