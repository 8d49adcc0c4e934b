/*
 * Drives a client's connection from the first try to its end, over the network or in process.
 * Network tries wait in `attempts`, each with its own link, until one reports that it is
 * connected; that link moves to `link` and the others are retired. The in-process way fills `link`
 * directly. Events of attempts are matched by connection id, so one whose attempt is gone is
 * ignored.
 */
#include "platform/lan/lan_client.h"

#include "platform/lan/enet_link.h"
#include "platform/lan/lan_address.h"
#include "platform/lan/lan_server.h"
#include "runtime/core/log.h"

namespace orvale {

LanClient::LanClient(MainQueue queue) : LanEndpoint(std::move(queue)) {}

LanClient::~LanClient() = default;

void LanClient::Connect(std::string_view address, std::uint16_t port) {
    // Try does nothing while a link stands or the same address is being tried, so both are cleared
    // first.
    Stop();
    Try(address, port);
}

void LanClient::Try(std::string_view address, std::uint16_t port) {
    const Result<std::uint32_t> number = ParseLanAddress(address);
    // One spelling for each address lets IsTrying recognise a host given with or without the
    // prefix. Text that does not parse is passed on as it is.
    const std::string formatted = number ? FormatLanAddress(*number) : std::string(address);
    if (link || IsTrying(formatted)) return;
    connection = {nextConnectionId++, formatted};
    Result<std::unique_ptr<EnetLink>> connecting =
        EnetLink::Connect(queue, key, connection.address, port, connection.id);
    // A try that fails at once still becomes an attempt with a link, so its refusal takes the same
    // way through Watch and Abandon as that of a real host.
    std::unique_ptr<LanLink> tried =
        connecting ? std::move(*connecting) : FailToReach(connection.id, connecting.Failure().message);
    Watch(*tried);
    attempts.push_back({connection, std::move(tried)});
}

bool LanClient::IsTrying(std::string_view address) const {
    return std::ranges::any_of(attempts, [&](const Attempt& attempt) { return attempt.connection.address == address; });
}

void LanClient::ConnectInProcess(LanServer& server) {
    Stop();
    connection = {kLocalConnectionId, std::string(kLocalAddress)};
    if (!server.IsListening()) return FailToConnect("the server is not listening");
    auto end = std::make_unique<InProcessLink>(queue);
    // The server gets its reference before Use takes over ownership of this end.
    server.Accept(*end);
    Use(std::move(end));
}

void LanClient::Stop() {
    connected = false;
    Retire(std::move(link));
    // The list is emptied before its links are retired. `connection` stays as it was, so handlers
    // can still report it after stopping.
    for (Attempt& attempt : std::exchange(attempts, {})) Retire(std::move(attempt.link));
}

bool LanClient::Send(std::uint16_t type, const PayloadWriter& payload, int channel) {
    const auto packet = Pack(type, payload, channel);
    if (!connected || !packet) return false;
    link->Send(connection.id, packet, channel);
    return true;
}

void LanClient::Use(std::unique_ptr<LanLink> newLink) {
    link = std::move(newLink);
    // Attempts get their connect and refusal handlers from Watch; a link installed here needs its
    // own, added below.
    Carry();
    link->onConnected.Subscribe([this](const LanConnection& made) {
        connected = true;
        onConnected.Raise(made);
    });
    link->onRefused.Subscribe([this](int, const std::string& reason) {
        Stop();
        // Raised after Stop and with a copy, so a listener may connect again from here, which
        // overwrites `connection`.
        onRefused.Raise(LanConnection(connection), reason);
    });
}

// Reported like any other failed connect: from the main queue, unless the client is stopped first.
void LanClient::FailToConnect(std::string_view reason) {
    Log::Warning("Connecting over the LAN failed: {}", reason);
    // A link with no server at its other end is installed just to be disconnected, so that the
    // failure arrives through the handler set in Carry.
    Use(std::make_unique<InProcessLink>(queue));
    link->Disconnect(connection.id);
}

void LanClient::Carry() {
    link->onPacket.Subscribe([this](int, const Bytes& packet) { Dispatch(connection, packet); });
    link->onDisconnected.Subscribe([this](int) {
        Stop();
        onDisconnected.Raise(LanConnection(connection));
    });
}

void LanClient::Watch(LanLink& attempt) {
    attempt.onConnected.Subscribe([this](const LanConnection& made) { Adopt(made.id, made); });
    attempt.onRefused.Subscribe([this](int id, const std::string& reason) { Abandon(id, reason); });
}

void LanClient::Adopt(int connectionId, const LanConnection& made) {
    const auto found = std::ranges::find(attempts, connectionId, [](const Attempt& a) { return a.connection.id; });
    if (found == attempts.end()) return;
    connection = found->connection;
    // The link is taken out before the erase, which destroys the attempt; all that remain in the
    // list are the losers.
    std::unique_ptr<LanLink> proven = std::move(found->link);
    attempts.erase(found);
    for (Attempt& other : std::exchange(attempts, {})) Retire(std::move(other.link));
    link = std::move(proven);
    // Packets are subscribed to only now, so nothing from a host still being tried is dispatched.
    Carry();
    // Set before the event, so that a listener can send from within it.
    connected = true;
    onConnected.Raise(made);
}

void LanClient::Abandon(int connectionId, const std::string& reason) {
    const auto found = std::ranges::find(attempts, connectionId, [](const Attempt& a) { return a.connection.id; });
    if (found == attempts.end()) return;
    // Copied because the erase below destroys the attempt, while the event still needs its
    // address.
    const LanConnection refused = found->connection;
    Retire(std::move(found->link));
    attempts.erase(found);
    // With two hosts tried, the first refusal leaves the client active and the second stops it,
    // before listeners hear of it.
    if (attempts.empty() && !link) Stop();
    onRefused.Raise(refused, reason);
}

// A host that cannot even be tried is one that did not prove the key.
std::unique_ptr<LanLink> LanClient::FailToReach(int connectionId, std::string reason) {
    auto end = std::make_unique<InProcessLink>(queue);
    // Refused before anyone has subscribed: Try calls Watch on this link afterwards.
    end->Refuse(connectionId, std::move(reason));
    return end;
}

}  // namespace orvale
