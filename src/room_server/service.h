#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rooms/delivery.h"
#include "runtime/core/bytes.h"

namespace orvale {

// One encoded message for any number of receivers.
using SharedBytes = std::shared_ptr<const Bytes>;

// How far a client has come. One that stays short of having said hello, or of having joined something, past its
// deadline is closed, and those of an address that are in no room count against its share of idle connections.
enum class Standing {
    Connected,
    Greeted,
    // In the lobby, or back from a room.
    Joined,
    // In a room or a call.
    Seated,
};

// A client's WebSocket, valid from SocketService::Opened until SocketService::Closed returns. Nothing here blocks or
// calls back into the service. The queue is bounded: a client that is behind loses unreliable messages, and one that
// falls too far behind is closed.
class ClientConnection {
public:
    virtual ~ClientConnection() = default;

    virtual void SendText(std::string_view text) = 0;
    virtual void SendBinary(SharedBytes message, Delivery delivery) = 0;
    // Sends what is queued, then closes. No further message is received, and SocketService::Closed follows.
    virtual void Close(std::string_view reason) = 0;

    // What the client is counted under: its address or, behind a trusted proxy, the one that the proxy names.
    virtual const std::string& Address() const {
        static const std::string none;
        return none;
    }
    virtual void SetStanding(Standing) {}
};

// What is mounted at a path of the server. Every call comes on the server's one thread, and an exception costs the
// connection that caused it. A kind of message that is not overridden closes its connection.
class SocketService {
public:
    virtual ~SocketService() = default;

    virtual void Opened(ClientConnection& connection) = 0;
    virtual void ReceivedText(ClientConnection& connection, std::string_view) { connection.Close("unexpected text"); }
    virtual void ReceivedBinary(ClientConnection& connection, ByteView) { connection.Close("unexpected binary"); }
    virtual void Closed(ClientConnection& connection) = 0;
};

}  // namespace orvale
