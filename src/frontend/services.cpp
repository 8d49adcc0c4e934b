#include "frontend/services.h"

#include "frontend/debug/debug_mode_manager.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_controller.h"

namespace orvale {

void CreateFrontEndServices() {
    Node::Create("ClientModeController").Add<ClientModeController>();
    Node::Create("InputController _const").Add<InputController>();
    Node::Create("DebugModeManager").Add<DebugModeManager>();
}

}  // namespace orvale
