/*
 * Builds the walls, then a headset rig and a tablet rig in one holder, and activates one of them
 * by whether the input has a head.
 */
#include "app/scenes/rig.h"

#include "frontend/headset/headset_rig.h"
#include "frontend/orientation/get_orientation_camera.h"
#include "frontend/rig/rig_names.h"
#include "frontend/tablet/touch_input.h"

namespace orvale {
namespace {

void AddTabletRig(SaveCamera& holder) {
    Node& head = holder.GetNode().AddChild(RigNames::kTabletCamera);
    head.SetActive(false);
    head.Add<Camera>();
    head.Add<TouchInput>();
    head.AddChild(RigNames::kGoggleFollower);
    holder.tablet = head;
}

}  // namespace

Camera& AddRig() {
    GetOrientationCameraWall::AddWalls(Node::Create("Walls"));
    auto& holder = Node::Create("Rig").Add<SaveCamera>();
    AddHeadsetRig(holder);
    AddTabletRig(holder);
    (State<Input>().head ? holder.deze : holder.tablet)->SetActive(true);
    // Asked for only once both rigs are in the holder and one is active, as the active one decides
    // the camera.
    return *holder.GetHeadObject()->Get<Camera>();
}

}  // namespace orvale
