/*
 * Builds the controller's console with a plain camera and a mouse pointer in place of the viewer's
 * rig, and the dialogs beside it.
 */
#include "app/scenes/scenes.h"
#include "classroom/console/console_screen.h"
#include "classroom/console/dialog_manager.h"
#include "classroom/console/turned_away_notice.h"
#include "runtime/ui/pointer.h"

namespace orvale {

void BuildConsoleScene() {
    Node& camera = Node::Create("Main Camera");
    camera.Add<Camera>();
    camera.Add<MousePointer>();
    Node::Create("Console").Add<ConsoleScreen>();
    Node::Create("TurnedAwayNotice").Add<TurnedAwayNotice>();
    DialogManager::Create();
}

}  // namespace orvale
