// ClientMessangerFunction: the gaze request and the gaze marker, and what the room's properties carry.

#include <array>

#include "classroom/executor/client_messanger_function.h"
#include "classroom/messages/messanger_controller.h"
#include "classroom/neighbours.h"
#include "classroom/room/custom_properties.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

using namespace PhotonCustomPropertiesConst;
using namespace PhotonCustomPropertiesManager;

constexpr char kGazeRequest[] =
    "注視位置指定の指示を受けました。\n3秒間、視点を動かさなかった位置を送信します。\n"
    "（このダイアログは5秒後に消えます）";

// From the four words after the first.
std::optional<Quat> RotationOf(const ClientMessangerFunction::Words& words) {
    std::array<float, 4> parts{};
    if (words.size() <= parts.size()) return std::nullopt;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<float> part = ParseFloat(words[i + 1]);
        if (!part) return std::nullopt;
        parts[i] = *part;
    }
    const auto [x, y, z, w] = parts;
    return Quat(w, x, y, z);
}

// With bad numbers the marker shows where it was last.
void ShowGazeOfRoom(std::string_view expectedWord) {
    const std::optional<std::string> text = RoomProperties().GetText(TAG_GAZE_DIRECTION);
    if (!text) return;
    Log::Debug("Photon : CustomProperties : GazeDirection : {}", *text);
    const ClientMessangerFunction::Words words = Split(*text, ",");
    if (words[0] == expectedWord) neighbours::ShowGazeMarker(RotationOf(words));
}

}  // namespace

void ClientMessangerFunction::RegardPositionDisplayReceive(const std::string& text) {
    const std::string word = Split(text, ",").front();
    if (word == "gazeStart") GazeDirectionSwitch(text);
    if (word == "gazeShow") GazeDirectionShow(text);
}

void ClientMessangerFunction::GazeDirectionSwitch(const std::string& text) {
    const Words words = Split(text, ",");
    if (words.size() < 2) return;
    if (ToLowerAscii(words[1]) != "true") return neighbours::EndGaze();
    nowOpenDialog = ClientDialogManager::Instance()->CallDialogRetrunDialog(DialogConst::Title::NOTICE, kGazeRequest,
                                                                            "", neighbours::StartGazeMeasurement);
}

void ClientMessangerFunction::GazeDirectionShow(const std::string& text) {
    if (const std::optional<Quat> rotation = RotationOf(Split(text, ","))) neighbours::ShowGazeMarker(rotation);
}

void ClientMessangerFunction::RegardPositionStopDisplayReceive(const std::string& /*text*/) const {
    neighbours::EndGaze();
    Erase(KIND_ROOM, TAG_GAZE_DIRECTION);
    if (nowOpenDialog) nowOpenDialog->CloseDialog();
}

void ClientMessangerFunction::RegardPositionSpecificationSend(const std::string& text) {
    Messages().regardPositionSpecificationBehaviour->Send(text);
}

void ClientMessangerFunction::RegardPositionDisplaySendToAll(const std::string& text) {
    Messages().regardPositionDisplay->SendToAll(text);
}

void ClientMessangerFunction::RegardPositionDisplaySend(const std::string& text, int connectionId) {
    Messages().regardPositionDisplay->Send(text, connectionId);
}

void ClientMessangerFunction::SetClientRoomPropertiesUpdate() {
    ShowGazeOfRoom("Show");
}

void ClientMessangerFunction::SetGazeDirectionShowCheck() {
    ShowGazeOfRoom("gazeShow");
}

void ClientMessangerFunction::SetHostProjectionFromClient() {
    if (const auto command = RoomProperties().GetText(TAG_HOST_PROJECTION)) neighbours::SteerProjection(*command);
}

}  // namespace orvale::inline Brookvane::inline Network
