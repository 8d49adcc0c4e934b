#include "tests/support/lan_flooder.h"

#include "platform/lan/enet_link.h"
#include "tests/support/class_account.h"
#include "tests/support/pump.h"

namespace orvale {

bool FloodLanHost(const MainQueue& queue, std::string_view address, std::uint16_t port) {
    constexpr int kFlooderId = 1;
    constexpr int kUnreliableChannel = 1;
    constexpr int kPacketsPerTurn = 10;
    auto link = EnetLink::Connect(queue, ClassAccount::Key(), address, port, kFlooderId);
    if (!link) return false;
    bool connected = false;
    bool dropped = false;
    (*link)->onConnected.Subscribe([&](const LanConnection&) { connected = true; });
    (*link)->onDisconnected.Subscribe([&](int) { dropped = true; });
    auto packet = std::make_shared<Bytes>(2 + 100 * 1000);
    (*packet)[0] = 57;
    PumpUntil(queue, [&] {
        for (int i = 0; connected && i < kPacketsPerTurn; ++i) (*link)->Send(kFlooderId, packet, kUnreliableChannel);
        return dropped;
    });
    return connected && dropped;
}

}  // namespace orvale
