#pragma once

#include <memory>

#include "platform/lan/lan_endpoint.h"

namespace orvale {

class LanServer;
class LanLink;

// A trainee's side of the LAN transport, or the host's in-process client. It can connect again and again.
class LanClient : public LanEndpoint {
public:
    explicit LanClient(MainQueue queue);
    ~LanClient() override;

    // Either replaces the present connection, and ends in `onConnected`, `onDisconnected` or `onRefused`. The address
    // is dotted IPv4, with or without "::ffff:".
    void Connect(std::string_view address, std::uint16_t port);
    void ConnectInProcess(LanServer& server);
    // What was sent before still goes out.
    void Stop();

    // Connecting or connected.
    bool IsActive() const { return link != nullptr; }
    bool IsConnected() const { return connected; }
    // The present connection, or the last one tried.
    const LanConnection& Connection() const { return connection; }

    bool Send(std::uint16_t type, const PayloadWriter& payload, int channel = kReliableChannel);

    // The host did not prove the classroom key, hung up or never answered before it did, or this client had no key;
    // the client has stopped. With the reason.
    Event<const LanConnection&, const std::string&> onRefused;

private:
    void Use(std::unique_ptr<LanLink> newLink);
    void FailToConnect(std::string_view reason);
    void FailToReach(std::string reason);

    std::unique_ptr<LanLink> link;
    LanConnection connection;
    bool connected = false;
    int nextConnectionId = 1;
};

}  // namespace orvale
