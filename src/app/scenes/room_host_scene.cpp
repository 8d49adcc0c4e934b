/*
 * Builds the room host's screen with the viewer's rig and the backdrop, and the dialog manager
 * beside it.
 */
#include "app/scenes/backdrop.h"
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "classroom/console/dialog_manager.h"
#include "classroom/roster/room_host_screen.h"

namespace orvale {

void BuildRoomHostScene() {
    AddRig();
    AddBackdrop();
    Node::Create("RoomHost").Add<RoomHostScreen>();
    DialogManager::Create();
}

}  // namespace orvale
