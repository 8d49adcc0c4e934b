#include "sharing/services.h"

#include "classroom/network_utility.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/call/call_volume.h"
#include "sharing/capture/texture_sender.h"
#include "sharing/gaze/gaze_direction.h"
#include "sharing/panel/communication_ui.h"
#include "sharing/pictures/picture_messages.h"
#include "sharing/projection/host_projection_manager.h"

namespace orvale {

void CreateSharingServices() {
    PictureMessages::Create();
    Node& root = Node::Create("Sharing");
    root.KeepAcrossScenes();
    root.AddChild("CallAppManager").Add<CallAppManager>();
    root.AddChild("VolumeListener").Add<VolumeListener>();
    if (NetworkUtility::IsServer()) return;

    root.AddChild("TextureSender").Add<TextureSender>();
    root.AddChild("HostProjectionManager").Add<HostProjectionManager>();
    root.AddChild("CommunicationUI").Add<CommunicationUI>();
    root.AddChild("GazeDirection").Add<GazeDirection>();
}

}  // namespace orvale
