#include "classroom/messages/messanger.h"

#include "classroom/lan/lan_endpoints.h"
#include "classroom/network_utility.h"
#include "classroom/room/photon_utility.h"

namespace orvale::inline Brookvane::inline Network {
namespace {

std::uint8_t CodeOf(MsgType type) {
    return static_cast<std::uint8_t>(type);
}

}  // namespace

void BaseMessanger::RegisterHandler() {
    if (!IsForThisSide()) return;
    if (OverLan()) {
        if (msgType == MsgType::Unassigned) return;
        ReceivingEndpoint().RegisterHandler(CodeOf(msgType), [this](const LanMessage& message) {
            ReceiveBody(message.connection.id, PayloadReader(message.payload));
        });
    } else {
        RoomService().onEvent.Unsubscribe(roomSubscription);
        RoomService().onEvent.Subscribe(roomSubscription, [this](const RoomEvent& event) { OnEvent(event); });
    }
}

void BaseMessanger::UnregisterHandler() {
    if (!IsForThisSide()) return;
    if (OverLan()) {
        ReceivingEndpoint().UnregisterHandler(CodeOf(msgType));
    } else {
        RoomService().onEvent.Unsubscribe(roomSubscription);
    }
}

bool BaseMessanger::Transmit(const MessageContentMap& content, std::optional<int> connectionId, int channelId) const {
    RoomClient& room = RoomService();
    if (!room.InRoom()) return false;
    const Delivery delivery = PhotonUtility::GetSendOptions(channelId);
    const std::optional<int> receiver = IsClientMessage() ? PhotonUtility::GetServerPlayerId() : connectionId;
    if (receiver) return room.SendTo(*receiver, CodeOf(msgType), content, delivery);
    return IsServerMessage() && room.SendToOthers(CodeOf(msgType), content, delivery);
}

bool BaseMessanger::Transmit(const PayloadWriter& body, std::optional<int> connectionId, int channelId) const {
    LanEndpoints& lan = LanEndpoints::Get();
    if (IsClientMessage()) return lan.client.Send(CodeOf(msgType), body, channelId);
    if (connectionId) return lan.server.Send(*connectionId, CodeOf(msgType), body, channelId);
    return lan.server.SendToAll(CodeOf(msgType), body, channelId);
}

bool BaseMessanger::OverLan() {
    return NetworkUtility::IsP2P();
}

void BaseMessanger::OnEvent(const RoomEvent& event) {
    if (event.code != CodeOf(msgType)) return;
    const RoomPlayer* sender = PhotonUtility::GetPlayerByConnectionId(event.sender);
    if (IsServerMessage() && !(sender && PhotonUtility::IsServerPlayer(*sender))) return;
    ReceiveContent(event.sender, event.content);
}

LanEndpoint& BaseMessanger::ReceivingEndpoint() const {
    if (IsClientMessage()) return LanEndpoints::Get().server;
    return LanEndpoints::Get().client;
}

bool BaseMessanger::IsForThisSide() const {
    return NetworkUtility::IsServer() == IsClientMessage();
}

}  // namespace orvale::inline Brookvane::inline Network
