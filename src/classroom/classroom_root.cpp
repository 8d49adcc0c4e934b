#include "classroom/classroom_root.h"

#include "classroom/executor/client_messanger_initializer.h"
#include "classroom/lan/project_network_manager.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/popups/popup_manager.h"
#include "classroom/room/connection_status.h"
#include "classroom/room/photon_network_manager.h"
#include "classroom/room/ping_status.h"
#include "classroom/roster/room_host_screen.h"
#include "classroom/roster/user_list_view_controller.h"

namespace orvale::inline Brookvane::inline Network {

Node& CreateClassroomRoot() {
    Node& root = Node::Create("Classroom");
    root.KeepAcrossScenes();
    root.AddChild("PopupManager").Add<PopupManager>();
    root.AddChild("UserList").Add<UserListViewController>();
    if (!NetworkUtility::IsServer()) root.AddChild("PingStatus").Add<PingStatus>();
    if (NetworkUtility::IsP2P()) root.AddChild("NetworkManager").Add<ProjectNetworkManager>();
    root.AddChild("MessangerController").Add<MessangerController>();
    Node& executor = root.AddChild("ClientMessanger");
    executor.Add<ClientMessangerInitializer>(executor.Add<ClientMessangerFunction>());
    if (!NetworkUtility::IsP2P()) root.AddChild("PhotonNetworkManager").Add<PhotonNetworkManager>();
    root.AddChild("ConnectionStatus").Add<ConnectionStatus>();
    if (NetworkUtility::IsServer() && !NetworkUtility::IsP2P()) root.Add<RoomHostEntrance>();
    return root;
}

}  // namespace orvale::inline Brookvane::inline Network
