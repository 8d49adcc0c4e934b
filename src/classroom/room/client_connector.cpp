/*
 * Retries the trainee's connection on a timer, with a subclass for each transport making the
 * actual attempt. Once an attempt returns true, neither the timer nor a direct call starts
 * another.
 */
#include "classroom/room/client_connector.h"

#include "classroom/lan/project_network_manager.h"
#include "classroom/room/photon_network_manager.h"

namespace orvale::inline Brookvane::inline Orvale::inline VR {

void ClientConnector::StartAsClient() {
    if (start) return;
    // Cleared before the attempt, so that a failed one is followed by a full interval of waiting.
    erapsedTime = 0;
    start = TryToStart();
}

void ClientConnector::OnStep() {
    if (start) return;
    erapsedTime += Time().delta;
    if (erapsedTime >= ConnectLoopTime) StartAsClient();
}

bool PhotonClientConnector::TryToStart() {
    return PhotonNetworkManager::Instance().StartAsClient();
}

bool UnetClientConnector::TryToStart() {
    ProjectNetworkManager* lan = ProjectNetworkManager::Instance();
    return lan && lan->StartAsClient();
}

void ClientConnectorSelector::OnCreate() {
    if (NetworkUtility::IsP2P()) {
        connector = GetNode().Add<UnetClientConnector>();
    } else {
        connector = GetNode().Add<PhotonClientConnector>();
    }
    EnableClientConnection(false);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline VR
