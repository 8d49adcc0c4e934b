#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/rooms/delivery.h"
#include "runtime/core/bytes.h"

namespace orvale {

// One encoded message for any number of receivers.
using SharedBytes = std::shared_ptr<const Bytes>;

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
