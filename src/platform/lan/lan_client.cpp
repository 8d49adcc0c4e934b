#include "platform/lan/lan_client.h"

#include "platform/lan/enet_link.h"
#include "platform/lan/lan_address.h"
#include "platform/lan/lan_server.h"
#include "runtime/core/log.h"

namespace orvale {

LanClient::LanClient(MainQueue queue) : LanEndpoint(std::move(queue)) {}

LanClient::~LanClient() = default;

void LanClient::Connect(std::string_view address, std::uint16_t port) {
    Stop();
    const Result<std::uint32_t> number = ParseLanAddress(address);
    connection = {nextConnectionId++, number ? FormatLanAddress(*number) : std::string(address)};
    Result<std::unique_ptr<EnetLink>> connecting =
        EnetLink::Connect(queue, key, connection.address, port, connection.id);
    if (!connecting) return FailToReach(connecting.Failure().message);
    Use(std::move(*connecting));
}

void LanClient::ConnectInProcess(LanServer& server) {
    Stop();
    connection = {kLocalConnectionId, std::string(kLocalAddress)};
    if (!server.IsListening()) return FailToConnect("the server is not listening");
    auto end = std::make_unique<InProcessLink>(queue);
    server.Accept(*end);
    Use(std::move(end));
}

void LanClient::Stop() {
    connected = false;
    Retire(std::move(link));
}

bool LanClient::Send(std::uint16_t type, const PayloadWriter& payload, int channel) {
    const auto packet = Pack(type, payload, channel);
    if (!connected || !packet) return false;
    link->Send(connection.id, packet, channel);
    return true;
}

void LanClient::Use(std::unique_ptr<LanLink> newLink) {
    link = std::move(newLink);
    link->onConnected.Subscribe([this](const LanConnection& made) {
        connected = true;
        onConnected.Raise(made);
    });
    link->onPacket.Subscribe([this](int, const Bytes& packet) { Dispatch(connection, packet); });
    link->onDisconnected.Subscribe([this](int) {
        Stop();
        onDisconnected.Raise(LanConnection(connection));
    });
    link->onRefused.Subscribe([this](int, const std::string& reason) {
        Stop();
        onRefused.Raise(LanConnection(connection), reason);
    });
}

// Reported like any other failed connect: from the main queue, unless the client is stopped first.
void LanClient::FailToConnect(std::string_view reason) {
    Log::Warning("Connecting over the LAN failed: {}", reason);
    Use(std::make_unique<InProcessLink>(queue));
    link->Disconnect(connection.id);
}

// A host that cannot even be tried is one that did not prove the key.
void LanClient::FailToReach(std::string reason) {
    auto end = std::make_unique<InProcessLink>(queue);
    end->Refuse(connection.id, std::move(reason));
    Use(std::move(end));
}

}  // namespace orvale
