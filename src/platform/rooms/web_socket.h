#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rooms/delivery.h"
#include "runtime/core/bytes.h"
#include "runtime/core/event.h"
#include "runtime/core/main_queue.h"

namespace orvale {

struct WebSocketOptions {
    // wss://, whose certificate is verified, or ws:// for a loopback host.
    std::string url;
    // PEM certificates to trust besides the system's.
    std::filesystem::path caFile;
    // How long opening may take, and how long the peer may leave the keep-alive pings unanswered.
    std::chrono::milliseconds silenceLimit = std::chrono::seconds(15);
};

enum class CloseCause {
    Requested,    // Close() was called.
    Unreachable,  // It never opened: a bad URL, no answer, an untrusted certificate.
    ByPeer,
    Lost,  // The connection broke, the peer fell silent, or it did not take what was sent.
};

struct Closure {
    CloseCause cause;
    // Fit for a log; with ByPeer, the reason that the peer gave.
    std::string reason;
};

// One client connection, from construction to `onClosed`. It works on a thread of its own and raises its events from
// the main queue. Destroying it, also from a handler, drops the connection and raises nothing more.
class WebSocket : public Object {
public:
    WebSocket(MainQueue queue, WebSocketOptions options);
    ~WebSocket() override;

    bool IsOpen() const { return state == State::Open; }

    // False when the socket is not open or the message was dropped. The queue is bounded: a reliable message that
    // does not fit ends the connection.
    bool SendText(std::string_view text);
    bool SendBinary(Bytes message, Delivery delivery = Delivery::Reliable);

    // Sends what is queued, then closes. No further message is raised.
    void Close();

    // The latest round trip, rounded up; zero until one has been measured.
    std::chrono::milliseconds RoundTrip() const;

    Event<> onOpened;
    Event<const std::string&> onText;
    Event<const Bytes&> onBinary;
    // Raised exactly once, and last, whether or not the socket ever opened.
    Event<const Closure&> onClosed;

private:
    enum class State { Opening, Open, Closing, Closed };
    class Link;

    State state = State::Opening;
    std::unique_ptr<Link> link;
};

}  // namespace orvale
