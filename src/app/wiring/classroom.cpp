#include "classroom/neighbours.h"
#include "frontend/orientation/follow_hud.h"

namespace orvale::neighbours {

void SendToInputController(std::string_view /*eventWord*/) {
    // UNWIRED: InputController::EventCall ("DLNow" sets PopupManager's dlNow)
}

void HideSettingPanel() {
    // UNWIRED: hide InputSceneManager's SettingPanel when it is shown
}

std::string DeviceName() {
    // UNWIRED: InputSceneManager's SigninPanel.DeviceID, else P2PConnection's deviceID
    return {};
}

void FollowHead(Node& node) {
    node.Add<FollowHUD>();
}

void OpenFailedPreDownloadDialog() {
    // UNWIRED: the console's DialogManager::OpenFailedPreDLPlay
}

void ClearProjectionPictures() {
    // UNWIRED: HostProjectionBehavior::Clear
}

void ClearZoomFlag() {
    // UNWIRED: SendTextureTypeMessangerBehaviour's Zoom = false
}

std::string CallRoomName() {
    // UNWIRED: CallAppManager's current room name
    return {};
}

}  // namespace orvale::neighbours
