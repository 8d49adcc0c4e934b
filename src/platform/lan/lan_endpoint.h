#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/account_key.h"
#include "platform/lan/payload.h"
#include "runtime/core/event.h"
#include "runtime/core/main_queue.h"

namespace orvale {

// Channel 0 is reliable and ordered. On 1 and 2 a message may be lost, but is never overtaken.
constexpr int kReliableChannel = 0;
constexpr int kLanChannels = 3;

// The host's in-process connection, as both of its ends see it.
constexpr int kLocalConnectionId = 0;
constexpr std::string_view kLocalAddress = "localClient";

struct LanConnection {
    // Remote connections count from 1; an endpoint never reuses an id, also after a restart.
    int id = kLocalConnectionId;
    // Of the other end: "::ffff:" and the dotted IPv4 address, or kLocalAddress.
    std::string address;
};

struct LanMessage {
    std::uint16_t type = 0;
    LanConnection connection;
    Bytes payload;
};

class LanLink;

// What LanServer and LanClient have in common. Both are used on the main loop only, work on a thread of their own,
// and raise events and call handlers from the main queue. A local stop raises nothing and waits for nothing.
class LanEndpoint : public Object {
public:
    using Handler = std::function<void(const LanMessage&)>;

    // Replaces the type's handler; handlers outlast a stop. False for the reserved types, 0 to 31.
    bool RegisterHandler(std::uint16_t type, Handler handler);
    void UnregisterHandler(std::uint16_t type);

    // The classroom key that a remote connection must prove, and this end proves to it, from the next listen or
    // connect on. Without one, every remote connection fails; the host's in-process client needs none.
    void SetKey(const AccountKey& classroomKey) { key = classroomKey; }

    Event<const LanConnection&> onConnected;
    Event<const LanConnection&> onDisconnected;

protected:
    explicit LanEndpoint(MainQueue queue);
    ~LanEndpoint() override;

    // Closes the link, if any, and keeps it until it has said its farewells.
    void Retire(std::unique_ptr<LanLink> link);
    // Waits for the retired links, and so for their ports.
    void FinishRetired();

    // Null when the payload is spoiled or too long, or there is no such channel.
    static std::shared_ptr<const Bytes> Pack(std::uint16_t type, const PayloadWriter& payload, int channel);
    // A packet that is malformed or has no handler is dropped.
    void Dispatch(const LanConnection& from, ByteView packet) const;

    MainQueue queue;
    AccountKey key;

private:
    std::map<std::uint16_t, Handler> handlers;
    std::vector<std::unique_ptr<LanLink>> retired;
};

}  // namespace orvale
