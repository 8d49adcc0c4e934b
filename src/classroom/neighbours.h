#pragma once

#include <string>
#include <string_view>

#include "runtime/scene/node.h"

// What the classroom needs of the rest of the application. Each function does nothing, or answers its neutral value,
// while the service behind it does not exist.
namespace orvale::neighbours {

// The catalogue.

// Whether a pre-download or delete run shows its progress dialog.
bool IsPreDownloadRunning();
// Decides afresh, for every scenario of the catalogue, how much of it is on the device.
Routine CheckHoldings();
// Tells the trainer the result of the last check.
void ReportHoldings();

// The front end.

// Synchronously, to the input controller.
void SendToInputController(std::string_view eventWord);
void HideSettingPanel();
// The sign-in form's device name; outside the input scene, that of the LAN sign-in.
std::string DeviceName();
// From now on the node drifts after the head.
void FollowHead(Node& node);

// The operator console.

void OpenFailedPreDownloadDialog();

// Screen sharing and calls.

void ClearProjectionPictures();
// This trainee is no longer the one whose view the trainer has enlarged.
void ClearZoomFlag();
std::string CallRoomName();

}  // namespace orvale::neighbours
