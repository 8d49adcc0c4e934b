#pragma once

// Boost.Beast is slow to compile: only the two ends of the transport include this header.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>

#include "platform/rooms/web_socket.h"

namespace orvale {

namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;

// A TCP stream with or without TLS, so that the WebSocket machinery is instantiated once for both.
class OptionalTlsStream {
public:
    using executor_type = Tcp::socket::executor_type;
    using Tls = asio::ssl::stream<Tcp::socket&>;

    explicit OptionalTlsStream(Tcp::socket socket) : socket(std::move(socket)) {}

    Tls& StartTls(asio::ssl::context& context) { return tls.emplace(socket, context); }

    executor_type get_executor() { return socket.get_executor(); }
    Tcp::socket& next_layer() { return socket; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (tls) return tls->async_read_some(buffers, std::forward<Handler>(handler));
        socket.async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (tls) return tls->async_write_some(buffers, std::forward<Handler>(handler));
        socket.async_write_some(buffers, std::forward<Handler>(handler));
    }

    // The close frames have already marked the end of the stream, so TLS need not.
    template <class Handler>
    friend void async_teardown(beast::role_type role, OptionalTlsStream& stream, Handler&& handler) {
        beast::websocket::async_teardown(role, stream.socket, std::forward<Handler>(handler));
    }

private:
    Tcp::socket socket;
    std::optional<Tls> tls;
};

enum class MessageKind { Text, Binary };

// What both ends of a WebSocket do alike: the bounded send queue, the read loop, the keep-alive and closing. A derived
// class does the handshake. Everything runs on the socket's one thread, unless it says otherwise.
class SocketChannel : public std::enable_shared_from_this<SocketChannel> {
public:
    virtual ~SocketChannel() = default;

    // From any thread. False when the message was dropped.
    bool Enqueue(std::shared_ptr<const Bytes> message, MessageKind kind, Delivery delivery);
    // From any thread.
    std::chrono::milliseconds RoundTrip() const { return roundTrip; }

    void BeginClose(std::string_view reason);

protected:
    using Clock = std::chrono::steady_clock;

    SocketChannel(Tcp::socket socket, std::chrono::milliseconds silenceLimit);

    // Starts the clock, which also limits the handshake.
    void Watch();
    // The handshake has succeeded.
    void Open();
    void End(Closure closure);
    // While reading is paused the peer is held back by TCP, and its silence is not held against it.
    void PauseReading() { paused = true; }
    void ResumeReading();

    // A completion handler that keeps the channel alive, ends it when the named step fails, and else goes on.
    template <class Next>
    auto After(const char* step, Next next) {
        return [this, self = shared_from_this(), step, next](const beast::error_code& error, auto&&...) {
            if (error) return Failed(step, error);
            if (phase != Phase::Ended) next();
        };
    }

    virtual void Received(MessageKind kind, ByteView message) = 0;
    // Called once, and never from inside Enqueue or Received.
    virtual void Ended(const Closure& closure) = 0;

    beast::websocket::stream<OptionalTlsStream, false> stream;

private:
    enum class Phase { Opening, Open, Closing, Ended };

    struct Outgoing {
        std::shared_ptr<const Bytes> message;
        MessageKind kind;
    };

    void Read();
    void Write();
    void Tick();
    void Ping();
    void Heard(beast::websocket::frame_type type, std::string_view payload);
    void Failed(const char* step, const beast::error_code& error);

    const std::chrono::milliseconds silenceLimit;
    asio::steady_timer timer;
    Phase phase = Phase::Opening;
    Clock::time_point lastHeard = Clock::now();

    beast::flat_buffer incoming;
    bool reading = false;
    bool paused = false;

    // The front is being written.
    std::deque<Outgoing> outbox;
    std::atomic<std::size_t> backlog = 0;
    std::string closeReason;

    bool pinging = false;
    std::atomic<std::chrono::milliseconds> roundTrip{};
};

}  // namespace orvale
