/*
 * Joins a host and its own client without a socket: connects, packets and disconnects are posted
 * to the main queue of the end that is to raise them, never raised inside the call.
 */
#include "platform/lan/lan_link.h"

namespace orvale {

void InProcessLink::ConnectTo(InProcessLink& end) {
    other = end;
    end.other = this;
    for (const InProcessLink* side : {&end, this}) {
        side->Deliver([](LanLink& link) { link.onConnected.Raise({kLocalConnectionId, std::string(kLocalAddress)}); });
    }
}

void InProcessLink::Send(int, std::shared_ptr<const Bytes> packet, int) {
    if (other) other->Deliver([packet](LanLink& link) { link.onPacket.Raise(kLocalConnectionId, *packet); });
}

void InProcessLink::Disconnect(int) {
    const auto report = [](LanLink& link) { link.onDisconnected.Raise(kLocalConnectionId); };
    Deliver(report);
    if (!other) return;
    other->Deliver(report);
    // Clears both pointers, so the other end's later Disconnect, also from its destructor, reports
    // nothing to this one.
    std::exchange(other, nullptr)->other = nullptr;
}

void InProcessLink::Refuse(int connectionId, std::string reason) const {
    Deliver([connectionId, reason = std::move(reason)](LanLink& link) { link.onRefused.Raise(connectionId, reason); });
}

}  // namespace orvale
