#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/settings/constants.h"
#include "platform/call/call_settings.h"
#include "runtime/graphics/texture.h"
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
void RecentreView();
// Forgets that the trainee has declined the offer to join the group.
void AllowGroupJoinOffer();

// Screen sharing and calls.

void ClearProjectionPictures();
// This trainee is no longer the one whose view the trainer has enlarged.
void ClearZoomFlag();
std::string CallRoomName();

// On the host: the newest picture of that trainee's view that could be decoded; none before the first, and none once it
// has been forgotten. Asking costs nothing, and the texture may or may not be the one of the last call.
TexturePtr NewestPicture(int connectionId);
// Also forgets those of the trainees that are not selected in the user list.
void ForgetPicturesExcept(const std::set<int>& connectionIds);
void SendZoomFlag(int connectionId, bool zoomed);
void SteerProjection(const std::string& command);

// On the trainer's word: joins with the sound off, and counts as calling until EndCall.
void StartCall(const std::string& room);
void EndCall();
// Sets the call up anew, muted as it was.
void RejoinCall(Capture capture);
// Lets the microphone go, where the call has it open, without setting the call up anew.
void CloseMicrophone();
// On the room's account: it names a call as the trainee comes in, or the call has to go with the room or its master.
void JoinCallOfRoom(const std::string& room);
void DropCall();
bool IsCallMuted();
void SetCallMuted(bool muted);
void ShowMicrophonePanel(bool shown);

void ShowEmotePanel(bool shown);
// None stands for whichever is on.
void SwitchEmoteOff(Constants::EmoteType emote);

void StartGazeMeasurement();
// Without a rotation the marker keeps the one it has.
void ShowGazeMarker(std::optional<Quat> rotation);
// Ends the measurement and hides the marker.
void EndGaze();

}  // namespace orvale::neighbours
