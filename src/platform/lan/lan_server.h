#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/lan/lan_admission.h"
#include "platform/lan/lan_endpoint.h"
#include "runtime/core/result.h"

namespace orvale {

class EnetLink;
class InProcessLink;
class LanLink;

// The host's side of the LAN transport.
class LanServer : public LanEndpoint {
public:
    explicit LanServer(MainQueue queue);
    ~LanServer() override;

    // Port 0 takes a free one. Right after a stop, it waits for the last farewells, half a second at most.
    Result<> Listen(std::uint16_t port, const std::string& address = "0.0.0.0");
    // From the next listen on.
    void SetAdmission(const LanAdmission& rules) { admission = rules; }
    // What was sent before still goes out; then every client sees a disconnect, the in-process one too.
    void Stop();

    bool IsListening() const { return remote != nullptr; }
    std::uint16_t Port() const;
    // By ascending id, the in-process one included.
    std::vector<LanConnection> Connections() const;

    bool Send(int connectionId, std::uint16_t type, const PayloadWriter& payload, int channel = kReliableChannel);
    // To every remote client; the in-process one is skipped.
    bool SendToAll(std::uint16_t type, const PayloadWriter& payload, int channel = kReliableChannel);
    // Both ends raise `onDisconnected`.
    void Disconnect(int connectionId);

    // A client at that address did not prove the classroom key and was let go; with the reason.
    Event<const std::string&, const std::string&> onTurnedAway;

private:
    friend class LanClient;

    void Accept(InProcessLink& clientEnd);
    void Watch(LanLink& link);
    void Remove(int connectionId);
    // Null when there is no such connection.
    LanLink* LinkOf(int connectionId) const;

    LanAdmission admission;
    std::unique_ptr<EnetLink> remote;
    std::unique_ptr<InProcessLink> local;
    std::map<int, LanConnection> connections;
    int nextConnectionId = 1;
};

}  // namespace orvale
