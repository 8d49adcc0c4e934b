#pragma once

#include "runtime/graphics/material.h"
#include "runtime/ui/pointer.h"

namespace orvale {

bool AnyControllerConnected();

// The three pointers of a scene's headset rig, for a cursor that has lost its own with an earlier scene.
class ControllerSave : public Component {
public:
    Ref<Node> HeadSetController;
    Ref<Node> controller0;
    Ref<Node> controller1;
};

// Puts its node on the layer whose objects the cursor marks and drags.
class WaterLayer : public Component {};

// The headset's pointer. It casts from the main hand's controller while one is connected, and else along the line of
// sight; the trigger or the touchpad of either controller clicks.
class Pvr_Controller_Cursor : public Component {
public:
    // The sight pointer. Its parent turns with the head, and stands beside the head.
    Ref<Node> HeadSetController;
    // Left and right. Each has a child where its ray starts and one for its dot.
    Ref<Node> controller0;
    Ref<Node> controller1;

    // For a marked object at rest, under the ray, and once clicked.
    MaterialPtr normat;
    MaterialPtr gazemat;
    MaterialPtr clickmat;
    float rayDefaultLength = 4;

    // As a press begins and as it ends.
    Event<> OnPress;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateStep() override;
    void OnHidden(HideReason) override { pointer.Reset(); }

private:
    void RestoreReferences();
    void FollowConnections();
    void ReadButton();
    void PointWithHead();
    void PointWithController(Node& controller);
    std::optional<RayHit> Cast(const Ray& ray);
    void Drag(const RayHit& hit);
    void Mark(Node* hit);

    Pointer pointer;
    ButtonState button;
    Ref<Node> currentController;
    Ref<Node> lastHit;
    // The object hit last has been clicked, and keeps that look until the ray hits nothing.
    bool noClick = false;
    Ref<Node> referenceObj;
    Ref<Node> dragObj;
    // From the point where it was grabbed.
    Vec2 dragOffset{0};
};

}  // namespace orvale
