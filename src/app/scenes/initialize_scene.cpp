/*
 * Builds the scene from the viewer's rig and the InitializeScene component.
 */
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "engine/scenes/scene_frame.h"

namespace orvale {

void BuildInitializeScene() {
    AddRig();
    Node::Create("InitializeScene").Add<InitializeScene>();
}

}  // namespace orvale
