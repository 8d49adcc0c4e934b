/*
 * Runs an open WebSocket until it ends, with one read, one write and one ping under way at a time.
 * Enqueue counts a message into the atomic backlog on the caller's thread, then hands it to the
 * socket's thread, where `outbox` and `phase` are used without a lock. Write takes the queue in
 * order and sends the close frame once closing has emptied it. Tick measures the peer's silence
 * from `lastHeard`, and failures and closing meet in End, which acts once.
 */
#include "platform/rooms/socket_channel.h"

#include <boost/asio/dispatch.hpp>

#include "platform/rooms/flow_limits.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

namespace websocket = beast::websocket;

constexpr std::size_t kMaxMessageSize = 1024 * 1024;
constexpr std::chrono::milliseconds kPingInterval{1000};

}  // namespace

SocketChannel::SocketChannel(Tcp::socket socket, std::chrono::milliseconds silenceLimit)
    : stream(std::move(socket)), silenceLimit(silenceLimit), timer(stream.get_executor()) {
    // A longer incoming message fails the read, and that ends the channel.
    stream.read_message_max(kMaxMessageSize);
    stream.auto_fragment(false);
    // A bare `this` will do: the callback is stored in the stream, which is a member, and
    // shared_from_this cannot be used during construction.
    stream.control_callback(
        [this](websocket::frame_type type, beast::string_view payload) { Heard(type, std::string_view(payload)); });
}

bool SocketChannel::Enqueue(std::shared_ptr<const Bytes> message, MessageKind kind, Delivery delivery) {
    if (delivery == Delivery::Unreliable && backlog > kUnreliableBacklog) return false;
    // The atomic addition returns this call's own total, so threads that send at once cannot both
    // miss the limit.
    const std::size_t queued = backlog += BacklogCost(message->size());
    if (queued > kMaxBacklog) {
        // Posted, not dispatched, so that Ended does not run inside the caller's Enqueue.
        asio::post(stream.get_executor(), [self = shared_from_this()] {
            self->End({CloseCause::Lost, "the peer fell too far behind"});
        });
        return false;
    }
    asio::dispatch(stream.get_executor(), [this, self = shared_from_this(), message = std::move(message), kind] {
        if (phase != Phase::Open) return;
        outbox.push_back({message, kind});
        // With more than one entry a write is already under way, and its handler will reach this
        // message.
        if (outbox.size() == 1) Write();
    });
    return true;
}

void SocketChannel::BeginClose(std::string_view reason) {
    if (phase == Phase::Opening) return End({CloseCause::Requested, std::string(reason)});
    if (phase != Phase::Open) return;
    phase = Phase::Closing;
    closeReason = reason.substr(0, websocket::reason_string::static_capacity);
    // Clearing `paused` also stops Tick from renewing `lastHeard`. Nothing else renews it while
    // closing, so the silence limit bounds the wait for the peer.
    ResumeReading();
    if (outbox.empty()) Write();
}

void SocketChannel::Watch() {
    // A limit of 2 s gives a tick every 500 ms, one of 10 s a tick every second.
    timer.expires_after(std::min(kPingInterval, silenceLimit / 4));
    timer.async_wait(After("waiting", [this] { Tick(); }));
}

void SocketChannel::Open() {
    beast::error_code ignored;
    beast::get_lowest_layer(stream).set_option(Tcp::no_delay(true), ignored);
    // Set before Read, whose handler passes messages on only in this phase.
    phase = Phase::Open;
    lastHeard = Clock::now();
    Read();
    Ping();
}

void SocketChannel::End(Closure closure) {
    const Phase was = std::exchange(phase, Phase::Ended);
    if (was == Phase::Ended) return;
    // The phase decides what is reported: an error while closing still counts as the requested
    // end, and one during the handshake as an unreachable peer.
    if (was == Phase::Closing) closure = {CloseCause::Requested, closeReason};
    if (was == Phase::Opening && closure.cause != CloseCause::Requested) closure.cause = CloseCause::Unreachable;
    // Operations still pending now complete with errors; their handlers come back to End and stop
    // at its first check.
    beast::close_socket(beast::get_lowest_layer(stream));
    timer.cancel();
    Ended(closure);
}

void SocketChannel::ResumeReading() {
    paused = false;
    // A read in progress goes on by itself once `paused` is false. Starting a second would break
    // the stream's rule of one read at a time.
    if (!reading && phase != Phase::Ended) Read();
}

void SocketChannel::Read() {
    reading = true;
    stream.async_read(incoming, After("reading", [this] {
                          if (phase == Phase::Open) {
                              lastHeard = Clock::now();
                              Received(stream.got_text() ? MessageKind::Text : MessageKind::Binary,
                                       {static_cast<const std::uint8_t*>(incoming.data().data()), incoming.size()});
                          }
                          // Received was given a view of this buffer, so it must copy what it
                          // keeps.
                          incoming.clear();
                          reading = false;
                          if (!paused) Read();
                      }));
}

// Writes the next message or, when closing has left none, the close frame.
void SocketChannel::Write() {
    if (!outbox.empty()) {
        stream.text(outbox.front().kind == MessageKind::Text);
        stream.async_write(asio::buffer(*outbox.front().message), After("writing", [this] {
                               // The cost is given back only after the write, so the backlog
                               // includes the message in flight.
                               backlog -= BacklogCost(outbox.front().message->size());
                               outbox.pop_front();
                               Write();
                           }));
    } else if (phase == Phase::Closing) {
        stream.async_close(websocket::close_reason(websocket::close_code::normal, closeReason),
                           After("closing", [this] {
                               End({CloseCause::Requested, closeReason});
                           }));
    }
}

void SocketChannel::Tick() {
    // Pongs are handled only during a read, so none can be noticed while reading is paused.
    if (paused) lastHeard = Clock::now();
    if (Clock::now() - lastHeard > silenceLimit) return End({CloseCause::Lost, "the peer does not answer"});
    if (phase == Phase::Open && !pinging) Ping();
    Watch();
}

// A ping carries its time of departure, which the pong brings back.
void SocketChannel::Ping() {
    pinging = true;
    const std::string departure = std::to_string(Clock::now().time_since_epoch().count());
    stream.async_ping(departure.c_str(), [this, self = shared_from_this()](beast::error_code) { pinging = false; });
}

void SocketChannel::Heard(websocket::frame_type type, std::string_view payload) {
    // Once closing has begun, nothing that the peer sends may put the end off.
    if (phase != Phase::Open) return;
    lastHeard = Clock::now();
    if (type != websocket::frame_type::pong) return;
    const Clock::duration now = lastHeard.time_since_epoch();
    const Clock::duration departure(ParseInt64(payload).value_or(0));
    // The payload is the peer's to choose: text that is no number becomes 0 and is ignored, as is
    // a time not yet reached. Rounding up makes 0.3 ms count as 1, which leaves 0 to mean that
    // nothing was measured.
    if (departure.count() > 0 && departure < now) {
        roundTrip = std::chrono::ceil<std::chrono::milliseconds>(now - departure);
    }
}

void SocketChannel::Failed(const char* step, const beast::error_code& error) {
    // A write that the peer's close frame cut short is not the cause.
    const websocket::close_reason& farewell = stream.reason();
    // End may still change this cause, according to the phase.
    if (error == websocket::error::closed || farewell) return End({CloseCause::ByPeer, farewell.reason.c_str()});
    End({CloseCause::Lost, fmt::format("{}: {}", step, error.message())});
}

}  // namespace orvale
