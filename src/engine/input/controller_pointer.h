#pragma once

#include <vector>

#include "engine/input/pointing_devices.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/physics/raycast.h"
#include "runtime/ui/image.h"

namespace orvale::inline BV::inline Tessaryn {

// The laser pointer: focuses and clicks scenario items for the first device that is in use. The themed controls of
// dialogs and menus are left to the rig's pointers, so no click is delivered twice. It belongs on a root at the origin.
class ControllerPointer : public Component {
public:
    // How far the ray reaches.
    float distance = 100;
    // The reticle's size at a distance of one metre.
    Vec3 originalScale{0.016f};

private:
    void OnCreate() override;
    // Devices made later are not seen.
    void OnStart() override;
    void OnLateStep() override;

    const DeviceControllerPointer* DeviceInUse() const;
    void PlaceLine(Vec3 from, Vec3 to);
    void PlaceReticle(const RayHit& hit);

    std::vector<Ref<DeviceControllerPointer>> devices;
    Ref<MeshRenderer> line;
    Ref<Image> pointerRenderer;
};

}  // namespace orvale::inline BV::inline Tessaryn
