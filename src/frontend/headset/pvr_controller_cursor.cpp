/*
 * Points into the scene with the current controller or, when none is connected, with the head.
 * Each late step first settles which of them is in use, then merges the buttons into one, then
 * casts a ray that drives the pointer, places the mark or dot, and drags and paints water layers.
 * The order matters, as the later stages read the choice and the button state of the earlier ones.
 * After a scene load, lost node references are fetched from the scene's ControllerSave.
 */
#include "frontend/headset/pvr_controller_cursor.h"

#include <algorithm>

#include "engine/input/hit_test.h"
#include "engine/input/pointing_devices.h"
#include "frontend/headset/deze_device.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "frontend/rig/rig_names.h"
#include "runtime/core/log.h"
#include "runtime/graphics/mesh_renderer.h"

namespace orvale {
namespace {

constexpr float kBeyondTheRay = 0.5f;

// A dot grows with its distance, within limits, so that it seems to keep its size.
struct DotScale {
    float perMetre;
    float least;
    float most;

    // With kSightScale, 2 m gives 0.004, and everything from 4 m on gives 0.008. The controller's
    // dot stops growing at 3.3 m.
    Vec3 At(float distance) const { return {Vec2(std::clamp(distance * perMetre, least, most)), 1}; }
};

constexpr DotScale kSightScale{0.002f, 0.002f, 0.008f};
constexpr DotScale kControllerDotScale{0.178f / 3.3f, 0.05f, 0.178f};

bool OnWater(const Node* node) {
    return node && node->Get<WaterLayer>();
}

void Paint(const Node& node, const MaterialPtr& material) {
    if (MeshRenderer* renderer = node.Get<MeshRenderer>(); renderer && material) renderer->SetSharedMaterial(material);
}

}  // namespace

bool AnyControllerConnected() {
    return std::ranges::any_of(State<Input>().controllers, &HandController::connected);
}

void Pvr_Controller_Cursor::OnCreate() {
    referenceObj = GetNode().AddChild("ReferenceObj");
}

void Pvr_Controller_Cursor::OnStart() {
    Scenes().OnLoaded.Subscribe(*this, [this](const std::string&, LoadMode) { RestoreReferences(); });
}

void Pvr_Controller_Cursor::RestoreReferences() {
    const Node* holder = Scenes().Find(RigNames::kControllerSave);
    const ControllerSave* saved = holder ? holder->Get<ControllerSave>() : nullptr;
    if (!saved) return Log::Debug("Pvr_Controller_Cursor : the scene has no {}", RigNames::kControllerSave);
    // Fills in only what is missing; references that still hold are kept.
    if (!HeadSetController) HeadSetController = saved->HeadSetController;
    if (!controller0) controller0 = saved->controller0;
    if (!controller1) controller1 = saved->controller1;
}

// Late, when the head and the controllers have their poses for the frame.
void Pvr_Controller_Cursor::OnLateStep() {
    FollowConnections();
    ReadButton();
    if (HeadSetController && HeadSetController->Active()) {
        PointWithHead();
    } else if (currentController) {
        PointWithController(*currentController);
    } else {
        pointer.Reset();
    }
}

// Chooses the node of the active hand and shows it if a controller is connected. Otherwise the
// head's mark is shown, and its being active is what makes OnLateStep point with the head.
void Pvr_Controller_Cursor::FollowConnections() {
    const bool left = &ActiveController() == &State<Input>().Controller(Hand::Left);
    currentController = left ? controller0 : controller1;
    for (const Ref<Node>& each : {controller0, controller1}) {
        if (each) each->SetActive(each == currentController && AnyControllerConnected());
    }
    // Where the menus hide the controllers to offer the gaze dot, a connected one still points, unseen.
    if (HeadSetController) HeadSetController->SetActive(!AnyControllerConnected());
}

void Pvr_Controller_Cursor::ReadButton() {
    const Input& input = State<Input>();
    // `pressed` counts beside `held`, so that a press is not missed when the button is no longer
    // held at this moment.
    bool down = input.mouse.primary.held || input.mouse.primary.pressed;
    for (const HandController& controller : input.controllers) {
        for (const ControllerButton name : {ControllerButton::Trigger, ControllerButton::Touchpad})
            down |= controller.buttons[name].held || controller.buttons[name].pressed;
    }
    button.EndFrame();
    button.Set(down);
    // All buttons act as one: pressing a second while the first is held is no new press.
    if (button.pressed || button.released) OnPress.Raise();
}

void Pvr_Controller_Cursor::PointWithHead() {
    constexpr float kDrawnBack = 0.02f;
    Node& mount = *HeadSetController->Parent();
    const Node* head = mount.Parent()->Find(RigNames::kHead);
    if (!head) return;
    mount.SetPosition(head->Position());
    // Takes over the head's pitch and yaw but drops its roll, so the mark stays upright when the
    // head tilts sideways.
    mount.SetLocalEuler(head->LocalEuler() * Vec3(1, 1, 0));

    const std::optional<RayHit> hit = Cast(mount.ForwardRay());
    const float distance = hit ? hit->distance : rayDefaultLength + kBeyondTheRay;
    // On a hit the mark is drawn 2 cm in front of the surface, so as not to sink into it. Its size
    // still follows the full distance.
    HeadSetController->SetLocalPosition(kForward * (hit ? distance - kDrawnBack : distance));
    HeadSetController->SetLocalScale(kSightScale.At(distance));
}

void Pvr_Controller_Cursor::PointWithController(Node& controller) {
    // Start and dot are looked up even when inactive, because a hidden controller still points.
    const Node* start = controller.Find(RigNames::kRayStart, Lookup::IncludeInactive);
    Node* dot = controller.Find(RigNames::kRayDot, Lookup::IncludeInactive);
    if (!start || !dot) return;
    // A hidden controller takes no steps of its own, so its pose is fetched here before the ray is
    // cast from it.
    if (DezeDevice* device = controller.Get<DezeDevice>(); device && !controller.Active()) device->Follow();

    const std::optional<RayHit> hit = Cast(start->ForwardRay());
    if (hit && OnWater(&hit->collider->GetNode())) Drag(*hit);
    dot->SetPosition(hit ? hit->point : controller.ForwardRay().At(rayDefaultLength + kBeyondTheRay));
    // Reads the local position that the line above has just changed, so the two cannot be swapped.
    dot->SetLocalScale(kControllerDotScale.At(dot->LocalPosition().z));
}

std::optional<RayHit> Pvr_Controller_Cursor::Cast(const Ray& ray) {
    // The pointer gets the ray and the button before the pick below, so discarding a wall hit
    // affects only the mark, the dot and the dragging.
    pointer.Update(ray, button);
    std::optional<RayHit> hit = PickVisible(ray);
    // The orientation wall counts as nothing hit: the dot goes to its default distance instead of
    // sticking to the wall.
    if (hit && hit->collider->GetNode().Get<GetOrientationCameraWall>()) hit.reset();
    Mark(hit ? &hit->collider->GetNode() : nullptr);
    return hit;
}

void Pvr_Controller_Cursor::Drag(const RayHit& hit) {
    Node& object = hit.collider->GetNode();
    if (button.pressed) {
        dragObj = object;
        // Remembers where the object was grabbed, so that it does not jump to the ray. Grabbed at
        // x 1.2 with its centre at 1.0, the offset is -0.2, and a ray at 1.5 puts the centre at
        // 1.3.
        dragOffset = object.Position() - hit.point;
    }
    // Moves only the object on which the press began. If the ray slips off it, the drag pauses,
    // and it resumes when the ray returns with the button still held.
    if (!button.held || dragObj != &object) return;
    // Depth comes from the object itself, so a drag moves it in x and y alone.
    referenceObj->SetPosition({Vec2(hit.point), object.Position().z});
    object.SetPosition(referenceObj->Position() + Vec3(dragOffset, 0));
}

void Pvr_Controller_Cursor::Mark(Node* hit) {
    if (!hit) {
        if (OnWater(lastHit.Get())) Paint(*lastHit, normat);
        noClick = false;
        return;
    }
    lastHit = hit;
    if (!OnWater(hit)) return;
    if (button.pressed) {
        Paint(*hit, clickmat);
        // Keeps the click material after the release; the gaze material returns only once the ray
        // has hit nothing.
        noClick = true;
    } else if (!noClick) {
        Paint(*hit, gazemat);
    }
}

}  // namespace orvale
