#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/settings/constants.h"

namespace orvale {
class RoomClient;
}  // namespace orvale

// What the front end needs of later folders; defined in app/wiring/frontend.cpp.
namespace orvale {
class Node;
}

namespace orvale::neighbours {

// The room service.

RoomClient& TraineeRoomClient();
// The name under which the service knows the trainee's room.
std::string TraineeRoomName();
void ConnectToRoomService(const std::string& roomName);
void JoinLobby();
void JoinTraineeRoom();
void LeaveRoom();
// Has the room connection call ClientModeController's three switches from now on.
void HandModeSwitchesToRoomConnection();
// Milliseconds.
double AveragePing();
// What the ping allows; High while nothing measures it.
Constants::QualityMode NetworkQualityMode();

// The LAN transport.

bool LanIsActive();
// Unless it is connected or connecting already.
void StartLanClient();
// A pop-up, which also starts reconnecting.
void AnnounceLanDrop(const std::string& title, const std::string& message);

// Either transport.

enum class Connector { Disabled, Enabled };
// An enabled connector starts the trainee's connection by itself after a while.
void SetConnector(Connector state);

enum class LinkStatus { Connected, Disconnected, Connecting, NoInternet };
void ShowLinkStatus(LinkStatus status);
std::string LinkStatusText();

// The answer to the event word "DLNow".
void TellPopupsOfDownload(bool running);

// Screen sharing and calls.

void HideCommunicationPanel();
// Of the last JPEG of the trainee's view.
std::size_t LastViewImageBytes();
// On a trainee: the rows that tune the transfer of its view.
void AddSharingTuningRows(Node& page);

// The course edition's login.

// The node names of the buttons that choose a pack.
std::vector<std::string> PackChoiceButtonNames();

}  // namespace orvale::neighbours
