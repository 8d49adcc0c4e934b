#include "sharing/pictures/picture_messages.h"

#include "classroom/messages/messanger_controller.h"
#include "classroom/roster/user_list_view_controller.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale::inline Brookvane::inline Network {

void NetworkTextureMessanger::RemoveUnusedConnection(const std::set<int>& usedConnectionIds) {
    std::set<int> wanted = usedConnectionIds;
    for (const UserListEntry& entry : UserListViewController::Instance()->Entries()) {
        if (!entry.selected) wanted.erase(entry.connectionId);
    }
    PictureExchange::RemoveUnusedConnection(wanted);
}

void NetworkTextureMessanger::OnNoBufferToEmpty() const {
    Log::Debug("クライアント未選択によるエラー");
}

void HostProjection::SendChunk(const NetworkTextureMessage& chunk) {
    Log::Debug("HostProjection : 送信");
    SendToAll(chunk);
}

void SendTextureTypeMessanger::Send(int connectionId, const IntegerPayload& zoom) {
    Log::Debug("SendTextureTypeMessangerBehavior : Send : zoom / connectionId : {} / {}", zoom.value, connectionId);
    SendToClient(zoom, connectionId);
}

void SendTextureTypeMessanger::OnReceive(int /*connectionId*/, const IntegerPayload& msg) {
    Log::Debug("SendTextureTypeMessanger : ReceiveEvent : {}", msg.value);
    Zoom = msg.value > 0;
    receiveAction.Raise(Zoom);
}

void SendTextureSwitch::OnReceive(int /*connectionId*/, const StringPayload& msg) {
    Constants::SendTextureMode& mode = Settings::Get().SendTextureMode;
    if (msg.value == "high") mode = Constants::SendTextureMode::FRAME;
    if (msg.value == "low") mode = Constants::SendTextureMode::SEC;
    if (msg.value == "false") mode = Constants::SendTextureMode::NONE;
}

void PictureMessages::Create() {
    MessangerController& messages = Messages();
    Get() = {messages.Add<NetworkTextureMessangerBehaviour>(), messages.Add<HostProjectionBehavior>(),
             messages.Add<SendTextureTypeMessangerBehaviour>(), messages.Add<SendTextureSwitchBehaviour>()};
}

bool IsZoomTarget() {
    const auto& message = PictureMessages::Get().sendTextureType;
    return message && message->Zoom;
}

}  // namespace orvale::inline Brookvane::inline Network
