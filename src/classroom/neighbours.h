#pragma once

#include <string>
#include <string_view>

#include "runtime/scene/node.h"

// What the classroom needs of the rest of the application. Each function does nothing, or answers its neutral value,
// while the service behind it does not exist.
namespace orvale::neighbours {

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
