/*
 * Passes requests on to the input scene, the touch input or the device, whichever exists at the
 * moment. Most do nothing when their target is absent, while the device name has a second source.
 */
#include "catalogue/downloads/p2p_connection.h"
#include "classroom/neighbours.h"
#include "frontend/orientation/follow_hud.h"
#include "frontend/scene/client_mode_controller.h"
#include "frontend/scene/input_controller.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/tablet/touch_input.h"
#include "platform/device/device.h"

namespace orvale::neighbours {

void SendToInputController(std::string_view eventWord) {
    if (InputController* controller = InputController::Instance()) controller->EventCall({std::string(eventWord)});
}

void HideSettingPanel() {
    if (const InputSceneManager* scene = InputSceneManager::Instance()) scene->SettingPanel->GetNode().SetActive(false);
}

std::string DeviceName() {
    // The sign-in form wins while its scene exists; otherwise the LAN connection's name is used,
    // or empty text if there is neither.
    if (const InputSceneManager* scene = InputSceneManager::Instance()) return scene->SigninPanel->DeviceID();
    const P2PConnection* lan = P2PConnection::Instance();
    return lan ? lan->deviceID : "";
}

void FollowHead(Node& node) {
    node.Add<FollowHUD>();
}

void RecentreView() {
    // An active touch input handles this alone; the device is recentred only without one.
    if (TouchInput* touch = TouchInput::Active()) return touch->ClickCameraInitialize();
    if (Device* device = World::Current().Find<Device>()) device->Recentre();
}

void AllowGroupJoinOffer() {
    // The flag is a negative, so clearing it gives the permission.
    if (ClientModeController* modes = ClientModeController::Instance()) modes->noSelectGroupModeJoinDialog = false;
}

}  // namespace orvale::neighbours
