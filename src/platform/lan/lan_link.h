#pragma once

#include <memory>
#include <utility>

#include "platform/lan/lan_endpoint.h"

namespace orvale {

constexpr std::size_t kMaxLanPacketSize = 128 * 1024;

// Carries an endpoint's packets, over ENet or inside the process. Destroying a link disconnects the other ends, and
// nothing that it had yet to raise is raised.
class LanLink : public Object {
public:
    virtual void Send(int connectionId, std::shared_ptr<const Bytes> packet, int channel) = 0;
    // Both ends raise `onDisconnected`.
    virtual void Disconnect(int connectionId) = 0;

    // From now on nothing is raised. What was sent goes on its way in the background, and once IsClosed() is true,
    // destroying the link waits for nothing.
    virtual void Close() { silenced = true; }
    virtual bool IsClosed() const { return silenced; }

    Event<const LanConnection&> onConnected;
    Event<int, const Bytes&> onPacket;
    Event<int> onDisconnected;
    // On a connecting end, in place of `onDisconnected`: the other end did not prove the classroom key, or could not
    // be reached; with the reason.
    Event<int, const std::string&> onRefused;
    // On a listening end: a client at that address did not prove the key, and was let go; with the reason.
    Event<const std::string&, const std::string&> onTurnedAway;

protected:
    explicit LanLink(MainQueue queue) : queue(std::move(queue)) {}

    // From any thread: the work runs on the main loop, if the link still exists and has not been closed.
    void Deliver(std::function<void(LanLink&)> work) const {
        queue.Post([link = self, work = std::move(work)] {
            if (link && !link->silenced) work(*link);
        });
    }

private:
    const MainQueue queue;
    const Ref<LanLink> self{this};
    bool silenced = false;
};

// One end of the connection between a host and its own client.
class InProcessLink : public LanLink {
public:
    explicit InProcessLink(MainQueue queue) : LanLink(std::move(queue)) {}
    ~InProcessLink() override { Disconnect(kLocalConnectionId); }

    void ConnectTo(InProcessLink& end);

    void Send(int connectionId, std::shared_ptr<const Bytes> packet, int channel) override;
    // Of a link that was never connected, this reports a failed connect.
    void Disconnect(int connectionId) override;
    // Of a link that was never connected: a host that could not be reached.
    void Refuse(int connectionId, std::string reason) const;

private:
    Ref<InProcessLink> other;
};

}  // namespace orvale
