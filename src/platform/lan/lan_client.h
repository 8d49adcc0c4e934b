#pragma once

#include <memory>
#include <vector>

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
    // Tries that host beside those being tried already, unless it is one of them or a connection stands. The first
    // that proves the classroom key becomes the connection and the others are let go; each that does not is reported
    // by `onRefused`.
    void Try(std::string_view address, std::uint16_t port);
    // What was sent before still goes out.
    void Stop();

    // Connecting or connected.
    bool IsActive() const { return link != nullptr || !attempts.empty(); }
    bool IsConnected() const { return connected; }
    // Hosts being tried that have not proven the key yet.
    std::size_t Attempts() const { return attempts.size(); }
    bool IsTrying(std::string_view address) const;
    // The present connection, or the last one tried.
    const LanConnection& Connection() const { return connection; }

    bool Send(std::uint16_t type, const PayloadWriter& payload, int channel = kReliableChannel);

    // A host did not prove the classroom key, hung up or never answered before it did, or this client had no key.
    // With the reason; once no other host is being tried, the client has stopped.
    Event<const LanConnection&, const std::string&> onRefused;

private:
    struct Attempt {
        LanConnection connection;
        std::unique_ptr<LanLink> link;
    };

    void Use(std::unique_ptr<LanLink> newLink);
    // What the connection carries, and its end.
    void Carry();
    void Watch(LanLink& attempt);
    void Adopt(int connectionId, const LanConnection& made);
    void Abandon(int connectionId, const std::string& reason);
    void FailToConnect(std::string_view reason);
    std::unique_ptr<LanLink> FailToReach(int connectionId, std::string reason);

    std::vector<Attempt> attempts;
    std::unique_ptr<LanLink> link;
    LanConnection connection;
    bool connected = false;
    int nextConnectionId = 1;
};

}  // namespace orvale
