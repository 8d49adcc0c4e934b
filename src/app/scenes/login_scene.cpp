/*
 * Builds the login scene: QD_LoginSceneManager on a world canvas at distance 2, with the rig and
 * the backdrop around it.
 */
#include "accounts/login/login_scene_manager.h"
#include "app/scenes/backdrop.h"
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "runtime/ui/widgets.h"

namespace orvale {

void BuildLoginScene() {
    constexpr float kDistance = 2;
    AddRig();
    AddBackdrop();
    AddWorldCanvas(Node::Create("Login"), "Canvas", kDistance).Add<QD_LoginSceneManager>();
}

}  // namespace orvale
