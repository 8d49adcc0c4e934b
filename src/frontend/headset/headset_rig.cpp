/*
 * Assembles the headset rig as a tree of nodes and links its parts. The holder learns of the rig
 * and the head, the cursor and ControllerSave get the same three pointer nodes, and the gaze gets
 * the parent of both controllers. Each controller carries a DezeDevice for its pose and a
 * ControllerRay that draws from its start node to a dot, which the cursor places.
 */
#include "frontend/headset/headset_rig.h"

#include "engine/input/controller_pointer.h"
#include "frontend/gaze/head_input.h"
#include "frontend/headset/deze_device.h"
#include "frontend/headset/pvr_controller_cursor.h"
#include "frontend/headset/scene_keyboard.h"
#include "frontend/rig/rig_names.h"
#include "runtime/graphics/line_renderer.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

using DeviceType = DezeDevice::DeviceType;

// Draws a controller's ray, from its start to its dot, unless the scene has a laser pointer that draws the same.
class ControllerRay : public Component {
public:
    ControllerRay(Node& start, Node& dot) : start(start), dot(dot) {}

protected:
    void OnCreate() override { line = GetNode().Add<LineRenderer>(Theme::kAccent.WithAlpha(0.7f)); }
    void OnStart() override {
        // With a ControllerPointer in the scene, the dot's canvas and this component are switched
        // off. The dot's node stays, and the cursor goes on moving it.
        if (!Scenes().Find<ControllerPointer>()) return;
        dot->Get<Canvas>()->SetEnabled(false);
        SetEnabled(false);
    }
    void OnLateStep() override { line->SetPoints(start->Position(), dot->Position()); }

private:
    Ref<Node> start;
    Ref<Node> dot;
    Ref<LineRenderer> line;
};

// `size` is in units of the node's scale, which the cursor sets.
Node& AddMark(Node& parent, std::string name, Icon shape, float size, Color color) {
    Node& node = parent.AddChild(std::move(name));
    // Zero size keeps the mark unseen until the cursor has first placed and scaled it.
    node.SetLocalScale(Vec3(0));
    node.Add<Canvas>(DrawLayer::Pointer);
    AddIcon(node, "Mark", {{}, Vec2(size)}, shape, color);
    return node;
}

Node& AddController(Node& parent, std::string name, DeviceType type) {
    Node& controller = parent.AddChild(std::move(name));
    // Hidden until the cursor finds it to be the current one and a controller connected.
    controller.SetActive(false);
    controller.Add<DezeDevice>(type);

    constexpr float kHandleLength = 0.1f;
    Node& handle = controller.AddChild("Handle");
    LineRenderer& body = handle.Add<LineRenderer>(Theme::kMutedText);
    body.width = 0.008f;
    body.SetPoints(handle.ToWorld(-kForward * kHandleLength), handle.Position());

    Node& start = controller.AddChild(RigNames::kRayStart);
    controller.Add<ControllerRay>(start, AddMark(controller, RigNames::kRayDot, Icon::Disc, 0.25f, Theme::kText));
    return controller;
}

}  // namespace

void AddHeadsetRig(SaveCamera& holder) {
    Node& rig = holder.GetNode().AddChild("Deze");
    // Hidden while it is put together, and still hidden when this function returns.
    rig.SetActive(false);
    Node& head = rig.AddChild(RigNames::kHead);
    head.Add<DezeDevice>(DeviceType::HMD);
    holder.deze = rig;
    holder.head = head;

    // Before the controllers, whose rays are drawn to where it has put their dots.
    auto& cursor = rig.Add<Pvr_Controller_Cursor>();
    Node& controllers = rig.AddChild("Controllers");
    auto& saved = rig.AddChild(RigNames::kControllerSave).Add<ControllerSave>();
    // ControllerSave holds the same nodes as the cursor, so that the cursor can fetch them again
    // by name after a scene load if it has lost its own references.
    cursor.HeadSetController = saved.HeadSetController =
        AddMark(rig.AddChild("Sight"), RigNames::kSightPointer, Icon::Ring, 14, Theme::kText.WithAlpha(0.35f));
    cursor.controller0 = saved.controller0 = AddController(controllers, "controller0", DeviceType::LeftController);
    cursor.controller1 = saved.controller1 = AddController(controllers, "controller1", DeviceType::RightController);

    HeadInput& gaze = HeadInput::AddTo(head);
    // The common parent, not one controller: the gaze can hide both without touching the active
    // flags that the cursor sets on each of them.
    gaze.controller = controllers;
    // OnPress is raised at the release as well, so both ends of a press end a dwell and lock the
    // gaze.
    cursor.OnPress.Subscribe(gaze, [&gaze] { gaze.YieldToPointer(); });
    rig.AddChild("Keyboard").Add<SceneKeyboard>();
}

}  // namespace orvale
