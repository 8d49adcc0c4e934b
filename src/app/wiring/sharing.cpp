// What the earlier folders ask of screen sharing and calls.

#include "classroom/neighbours.h"
#include "engine/neighbours.h"
#include "frontend/neighbours.h"
#include "media/neighbours.h"
#include "sharing/call/call_app_manager.h"
#include "sharing/gaze/gaze_direction.h"
#include "sharing/panel/communication_ui.h"
#include "sharing/pictures/picture_messages.h"
#include "sharing/projection/host_projection_manager.h"
#include "sharing/tuning/tuning_rows.h"

namespace orvale::neighbours {

bool IsZoomedByTrainer() {
    return IsZoomTarget();
}

// Changes the flag held here and passes nothing on; SendZoomFlag is the one that reaches a
// connection.
void ClearZoomFlag() {
    if (const auto& message = PictureMessages::Get().sendTextureType) message->Zoom = false;
}

void SendZoomFlag(int connectionId, bool zoomed) {
    // The flag travels as a list with one number: 1 for zoomed, 0 for not.
    if (const auto& message = PictureMessages::Get().sendTextureType) message->Send(connectionId, {zoomed ? 1 : 0});
}

// Null has two causes that the caller can't tell apart: the message object does not exist, or it
// holds no entry for this connection.
TexturePtr NewestPicture(int connectionId) {
    const auto& message = PictureMessages::Get().networkTexture;
    const NetworkTextureBinary* binary = message ? message->FindBinary(connectionId) : nullptr;
    return binary ? binary->GetTexture() : nullptr;
}

void ForgetPicturesExcept(const std::set<int>& connectionIds) {
    if (const auto& message = PictureMessages::Get().networkTexture) message->RemoveUnusedConnection(connectionIds);
}

void ClearProjectionPictures() {
    if (const auto& message = PictureMessages::Get().hostProjection) message->Clear();
}

std::size_t LastViewImageBytes() {
    return SplitAndCombine::Get().forEncodeToJPG;
}

void AddSharingTuningRows(Node& page) {
    AddTuningRows(page);
}

void SteerProjection(const std::string& command) {
    if (HostProjectionManager* projection = HostProjectionManager::Instance()) projection->ReceivingPort(command);
}

ItemTemplate HostProjectionTemplate() {
    HostProjectionManager* projection = HostProjectionManager::Instance();
    return projection ? projection->FreeImageTemplate() : nullptr;
}

// Without a projection manager the id is the empty string, so test for that before searching for a
// panel with it.
std::string HostProjectionPanelId() {
    const HostProjectionManager* projection = HostProjectionManager::Instance();
    return projection ? projection->PanelID() : "";
}

std::string CallRoomName() {
    const CallAppManager* calls = CallAppManager::Instance();
    return calls ? calls->RoomName : "";
}

// The join comes first and the flag after it, so `calling` ends up true whatever the join did to
// it. Both steps look for the panel themselves; without one, nothing happens.
void StartCall(const std::string& room) {
    JoinCallOfRoom(room);
    if (CommunicationUI* panel = CommunicationUI::Instance()) panel->call->calling = true;
}

// DropCall by itself leaves `calling` as it was. Use this one when the panel must also stop
// counting as in a call.
void EndCall() {
    DropCall();
    if (CommunicationUI* panel = CommunicationUI::Instance()) panel->call->calling = false;
}

void RejoinCall(Capture capture) {
    if (CallAppManager* calls = CallAppManager::Instance()) calls->MuteSetupCallApp(capture);
}

void CloseMicrophone() {
    if (CallAppManager* calls = CallAppManager::Instance()) calls->CloseMicrophone();
}

// CallConnect is static and would run without a panel, so the instance is tested here only to keep
// a call from starting while there is none.
void JoinCallOfRoom(const std::string& room) {
    if (CommunicationUI::Instance()) CommunicationUI::CallConnect(room);
}

void DropCall() {
    if (CommunicationUI* panel = CommunicationUI::Instance()) panel->call->CleanupCallApp();
}

// Without a call manager the answer is true: nobody can be heard, so callers may treat it as
// muted.
bool IsCallMuted() {
    const CallAppManager* calls = CallAppManager::Instance();
    return !calls || calls->isMute;
}

// Depends on the panel, while IsCallMuted reads CallAppManager. With a manager but no panel, this
// call does nothing and IsCallMuted keeps its former answer.
void SetCallMuted(bool muted) {
    if (CommunicationUI::Instance()) CommunicationCall::SetMute(muted);
}

// Switches the call part of the communication panel; ShowEmotePanel switches the panel component
// itself.
void ShowMicrophonePanel(bool shown) {
    if (CommunicationUI* panel = CommunicationUI::Instance()) panel->call->ChangeActive(shown);
}

void ShowEmotePanel(bool shown) {
    if (CommunicationUI* panel = CommunicationUI::Instance()) panel->ChangeActive(shown);
}

void HideCommunicationPanel() {
    ShowEmotePanel(false);
}

void SwitchEmoteOff(Constants::EmoteType emote) {
    CommunicationUI* panel = CommunicationUI::Instance();
    if (!panel) return;
    EmoteToggle* toggle = panel->ToggleOf(emote);
    // An emote that has no toggle of its own falls back to clearing the button state of the panel.
    toggle ? toggle->Disable() : panel->ClearButtonState();
}

void StartGazeMeasurement() {
    if (GazeDirection* gaze = GazeDirection::Instance()) gaze->StartGetGazeDirection();
}

// The marker is started before it is turned. Without a rotation no direction is set here, so the
// marker keeps whichever it has.
void ShowGazeMarker(std::optional<Quat> rotation) {
    GazeDirection* gaze = GazeDirection::Instance();
    if (!gaze) return;
    gaze->StartShowGazeDirection();
    if (rotation) gaze->SetGazeDirection(*rotation);
}

void EndGaze() {
    if (GazeDirection* gaze = GazeDirection::Instance()) gaze->EndGazeDirection();
}

}  // namespace orvale::neighbours
