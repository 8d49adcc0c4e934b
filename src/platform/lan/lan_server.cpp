/*
 * Keeps one list of clients over two links, the ENet link for remote ones and an in-process link
 * for id 0. Watch turns the events of either link into changes of the list and events of the
 * server. Sending to one client and disconnecting it look up its id there first, so an id counts
 * from the moment its connect was raised until its removal.
 */
#include "platform/lan/lan_server.h"

#include "platform/lan/enet_link.h"

namespace orvale {

LanServer::LanServer(MainQueue queue) : LanEndpoint(std::move(queue)) {}

LanServer::~LanServer() = default;

Result<> LanServer::Listen(std::uint16_t port, const std::string& address) {
    if (IsListening()) return Fail("the LAN server is listening already");
    FinishRetired();
    Result<std::unique_ptr<EnetLink>> link = EnetLink::Listen(queue, key, address, port, nextConnectionId, admission);
    if (!link) return link.Failure();
    remote = std::move(*link);
    Watch(*remote);
    return {};
}

void LanServer::Stop() {
    // Emptied directly and not through Remove, so that no onDisconnected is raised here.
    // Destroying the local link tells the client's end, while the remote one is retired to finish
    // its sending.
    connections.clear();
    local.reset();
    Retire(std::move(remote));
}

std::uint16_t LanServer::Port() const {
    return remote ? remote->Port() : 0;
}

std::vector<LanConnection> LanServer::Connections() const {
    std::vector<LanConnection> all;
    all.reserve(connections.size());
    for (const auto& [id, connection] : connections) all.push_back(connection);
    return all;
}

bool LanServer::Send(int connectionId, std::uint16_t type, const PayloadWriter& payload, int channel) {
    LanLink* link = LinkOf(connectionId);
    const auto packet = Pack(type, payload, channel);
    if (!link || !packet) return false;
    link->Send(connectionId, packet, channel);
    return true;
}

bool LanServer::SendToAll(std::uint16_t type, const PayloadWriter& payload, int channel) {
    const auto packet = Pack(type, payload, channel);
    if (!IsListening() || !packet) return false;
    for (const auto& [id, connection] : connections) {
        if (id != kLocalConnectionId) remote->Send(id, packet, channel);
    }
    return true;
}

void LanServer::Disconnect(int connectionId) {
    if (LanLink* link = LinkOf(connectionId)) link->Disconnect(connectionId);
}

void LanServer::Accept(InProcessLink& clientEnd) {
    // The link that is replaced can no longer report its own end.
    if (connections.contains(kLocalConnectionId)) {
        // Must be posted before ConnectTo posts the new connect: id 0 is then removed and listed
        // again, in that order, and the new entry is not the one that gets removed.
        queue.Post([server = Ref(this)] {
            if (server) server->Remove(kLocalConnectionId);
        });
    }
    local = std::make_unique<InProcessLink>(queue);
    Watch(*local);
    clientEnd.ConnectTo(*local);
}

void LanServer::Watch(LanLink& link) {
    link.onConnected.Subscribe([this](const LanConnection& connection) {
        connections[connection.id] = connection;
        // Outlives a stop and goes into the next listen: after ids 1 and 2 it is 3. The in-process
        // id 0 leaves it unchanged.
        nextConnectionId = std::max(nextConnectionId, connection.id + 1);
        onConnected.Raise(connection);
    });
    // `at` throws for an id that is not listed, so a link must raise a connection's connect before
    // its first packet.
    link.onPacket.Subscribe([this](int id, const Bytes& packet) { Dispatch(connections.at(id), packet); });
    link.onDisconnected.Subscribe([this](int id) { Remove(id); });
    link.onTurnedAway.Subscribe(
        [this](const std::string& address, const std::string& reason) { onTurnedAway.Raise(address, reason); });
}

void LanServer::Remove(int connectionId) {
    // The entry is out of the list before the event is raised, so handlers no longer see it, and a
    // second report of the same id does nothing.
    if (const auto removed = connections.extract(connectionId)) onDisconnected.Raise(removed.mapped());
}

LanLink* LanServer::LinkOf(int connectionId) const {
    if (!connections.contains(connectionId)) return nullptr;
    if (connectionId == kLocalConnectionId) return local.get();
    return remote.get();
}

}  // namespace orvale
