/*
 * Shows where the device in use points, and passes its aim on to the item that is hit. OnCreate
 * makes the beam and the reticle, both hidden, and OnStart collects the devices. OnLateStep then
 * picks a device, casts its ray, places the visuals, and focuses or clicks.
 */
#include "engine/input/controller_pointer.h"

#include "engine/input/hit_test.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr float kLineWidth = 0.004f;

}  // namespace

void ControllerPointer::OnCreate() {
    const auto beam =
        std::make_shared<Material>(Material{.sides = Material::Sides::Both, .color = Theme::kAccent.WithAlpha(0.7f)});
    line = GetNode().AddChild("Line").Add<MeshRenderer>(UnitQuad(), beam, DrawLayer::Pointer);
    line->SetEnabled(false);
    pointerRenderer = AddIcon(GetNode(), "Reticle", {.size = Vec2(1)}, Icon::Disc, Theme::kAccent);
    pointerRenderer->GetNode().Add<Canvas>(DrawLayer::Pointer);
    pointerRenderer->SetEnabled(false);
}

void ControllerPointer::OnStart() {
    for (DeviceControllerPointer* device : Scenes().FindAll<DeviceControllerPointer>()) devices.emplace_back(device);
}

void ControllerPointer::OnLateStep() {
    const DeviceControllerPointer* device = DeviceInUse();
    line->SetEnabled(device && device->DrawsLine());
    if (!device) return pointerRenderer->SetEnabled(false);

    const Ray ray = device->GetRay();
    const std::optional<RayHit> hit = PickVisible(ray, distance);
    // Without a hit the beam is drawn to its full reach, and only the reticle goes.
    PlaceLine(ray.origin, hit ? hit->point : ray.At(distance));
    pointerRenderer->SetEnabled(hit.has_value());
    if (hit) PlaceReticle(*hit);
    if (UICollider* area = HitAreaOf(hit)) {
        area->Focus();
        if (device->Click()) area->Click();
    }
}

const DeviceControllerPointer* ControllerPointer::DeviceInUse() const {
    for (const auto& device : devices) {
        // If several are enabled, the order in which they were found decides.
        if (device && device->Enable()) return device.Get();
    }
    return nullptr;
}

// A ribbon along the ray that turns its face to the viewer.
void ControllerPointer::PlaceLine(Vec3 from, Vec3 to) {
    const Camera* camera = Camera::Main();
    const Vec3 towardsEye = camera ? camera->GetNode().Position() - from : kUp;
    // Seen end on, the beam runs parallel to the direction to the eye, which then cannot fix its
    // roll; kUp takes its place.
    const bool endOn = glm::length(glm::cross(to - from, towardsEye)) < 1e-4f;
    Node& node = line->GetNode();
    node.SetPosition((from + to) / 2.f);
    // The extra 90 degrees about x lay the quad's height along the beam, which is why the length
    // goes into the y scale.
    node.SetRotation(LookRotation(to - from, endOn ? kUp : glm::normalize(towardsEye)) * FromEuler({90, 0, 0}));
    node.SetLocalScale({kLineWidth, glm::distance(from, to), 1});
}

void ControllerPointer::PlaceReticle(const RayHit& hit) {
    Node& node = pointerRenderer->GetNode();
    node.SetPosition(hit.point);
    node.SetRotation(LookRotation(hit.normal));
    // Growing with distance keeps its apparent size: 0.016 at 1 metre, 0.08 at 5.
    node.SetLocalScale(originalScale * hit.distance);
}

}  // namespace orvale::inline BV::inline Tessaryn
