#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "classroom/messages/scenario_messages.h"
#include "engine/scenes/scene_frame.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/layout_helpers.h"

namespace orvale {

void BuildPlayScene() {
    Node& head = AddRig().GetNode();
    head.Add<CanvasCamera>();
    head.Add<CenterAnchor>();
    // UNWIRED: the gaze pointer, the controller pointer and the handler of the controller bindings
    Node::Create("PlayScene").Add<PlayScene>();
    Node::Create("Jump").Add<JumpBehaviour>();
}

}  // namespace orvale
