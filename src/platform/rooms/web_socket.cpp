#include "platform/rooms/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>

#include <mutex>
#include <thread>

#include "platform/rooms/flow_limits.h"
#include "platform/rooms/socket_channel.h"
#include "platform/rooms/socket_url.h"

namespace orvale {
namespace {

// A name look-up cannot be interrupted, so it runs on a thread that nobody waits for. Once the lookup is destroyed,
// its callback is not called.
class NameLookup {
public:
    using Done = std::function<void(beast::error_code, Tcp::resolver::results_type)>;

    // The thread shares ownership of the state, so it may outlast this object. It has its own
    // io_context, because the caller's may be gone before the resolver returns.
    NameLookup(HostAndPort address, Done done) {
        shared->done = std::move(done);
        std::thread([shared = shared, address = std::move(address)] {
            asio::io_context context;
            beast::error_code error;
            auto endpoints = Tcp::resolver(context).resolve(address.host, std::to_string(address.port),
                                                            Tcp::resolver::numeric_service, error);
            // Held during the callback, so the destructor waits for one in progress, and what the
            // callback uses stays alive until then. The callback must not destroy the lookup
            // itself, which would lock the same mutex twice.
            const std::lock_guard lock(shared->mutex);
            if (shared->done) shared->done(error, std::move(endpoints));
        }).detach();
    }
    ~NameLookup() {
        const std::lock_guard lock(shared->mutex);
        shared->done = nullptr;
    }

private:
    struct Shared {
        std::mutex mutex;
        Done done;
    };

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

Result<asio::ssl::context> MakeTlsContext(const std::filesystem::path& caFile) {
    asio::ssl::context context(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    // Without this, a client's handshake would succeed with any certificate.
    context.set_verify_mode(asio::ssl::verify_peer);
    beast::error_code error;
    context.set_default_verify_paths(error);
    if (!caFile.empty()) context.load_verify_file(caFile, error);
    if (error) return Fail("loading the trusted certificates: {}", error.message());
    return context;
}

}  // namespace

// The socket's thread and everything that lives on it.
class WebSocket::Link {
public:
    // The thread is the last member, because it uses the context and the channel as soon as it
    // starts.
    Link(WebSocket& owner, MainQueue queue, WebSocketOptions options)
        : channel(std::make_shared<Channel>(context, owner, std::move(queue), std::move(options))), thread([this] {
              channel->Start();
              context.run();
          }) {}
    ~Link() {
        // After the join no handler runs any more, so the lookup can be reset from here. It has to
        // go before the context does, since its callback posts there.
        context.stop();
        thread.join();
        channel->lookup.reset();
    }

    class Channel : public SocketChannel {
    public:
        Channel(asio::io_context& context, WebSocket& owner, MainQueue queue, WebSocketOptions options)
            : SocketChannel(Tcp::socket(context), options.silenceLimit),
              owner(owner),
              queue(std::move(queue)),
              options(std::move(options)) {}

        void Start() {
            Result<SocketUrl> parsed = ParseSocketUrl(options.url);
            if (!parsed) return End({CloseCause::Unreachable, parsed.Failure().message});
            url = std::move(*parsed);
            Watch();
            lookup.emplace(url.address, [this](beast::error_code error, Tcp::resolver::results_type endpoints) {
                auto connect = After("looking up the host", [this, endpoints] { Connect(endpoints); });
                // The lookup calls back on its own thread; posting moves the next step to the
                // socket's thread and keeps the time under the lookup's mutex short.
                asio::post(stream.get_executor(), [connect, error] { connect(error); });
            });
        }

        template <class Work>
        void Post(Work work) {
            asio::post(stream.get_executor(), std::move(work));
        }

        std::optional<NameLookup> lookup;

    private:
        void Connect(const Tcp::resolver::results_type& endpoints) {
            asio::async_connect(beast::get_lowest_layer(stream), endpoints,
                                After("connecting", [this] { url.secure ? Secure() : Upgrade(); }));
        }

        void Secure() {
            Result<asio::ssl::context> made = MakeTlsContext(options.caFile);
            if (!made) return End({CloseCause::Unreachable, made.Failure().message});
            auto& tls = stream.next_layer().StartTls(tlsContext.emplace(std::move(*made)));
            // The server may choose its certificate by this name, so it is set before the
            // handshake.
            SSL_set_tlsext_host_name(tls.native_handle(), url.address.host.c_str());
            // A chain to a trusted certificate does not show whom it was issued to; this also
            // matches it against the host.
            tls.set_verify_callback(asio::ssl::host_name_verification(url.address.host));
            tls.async_handshake(asio::ssl::stream_base::client, After("TLS handshake", [this] { Upgrade(); }));
        }

        void Upgrade() {
            stream.async_handshake(ToString(url.address), url.target, After("WebSocket handshake", [this] {
                                       Open();
                                       Deliver([](WebSocket& socket) {
                                           // Close() may have come first: the state is then
                                           // Closing, and onOpened stays silent.
                                           if (socket.state != State::Opening) return;
                                           socket.state = State::Open;
                                           socket.onOpened.Raise();
                                       });
                                   }));
        }

        void Received(MessageKind kind, ByteView message) override {
            const std::size_t held = undelivered += BacklogCost(message.size());
            if (held > kMaxBacklog) PauseReading();
            Deliver([this, kind, bytes = Bytes(message.begin(), message.end())](WebSocket& socket) {
                // Comes before the state check, so that a discarded message also frees its share,
                // and before the event, whose handler may destroy the socket and this channel with
                // it.
                Delivered(BacklogCost(bytes.size()));
                if (!socket.IsOpen()) return;
                if (kind == MessageKind::Binary) return socket.onBinary.Raise(bytes);
                socket.onText.Raise(std::string(AsText(bytes)));
            });
        }

        // On the main loop.
        void Delivered(std::size_t cost) {
            // Just the delivery that crosses the limit resumes reading. If the limit were 100, two
            // messages costing 60 each would make 120 and pause it; the first delivery goes from
            // 120 to 60 and resumes, the second starts at 60 and posts nothing.
            const std::size_t before = undelivered.fetch_sub(cost);
            if (before > kMaxBacklog && before - cost <= kMaxBacklog) Post([this] { ResumeReading(); });
        }

        void Ended(const Closure& closure) override {
            Deliver([closure](WebSocket& socket) {
                // After Close() the cause is Requested, even if the connection broke before
                // closing was done.
                const bool requested = std::exchange(socket.state, State::Closed) == State::Closing;
                socket.onClosed.Raise({requested ? CloseCause::Requested : closure.cause, closure.reason});
            });
        }

        // The work runs on the main loop, and only while the socket, and with it this channel, exists.
        template <class Work>
        void Deliver(Work work) {
            queue.Post([owner = owner, work = std::move(work)] {
                if (owner) work(*owner);
            });
        }

        const Ref<WebSocket> owner;
        const MainQueue queue;
        const WebSocketOptions options;
        SocketUrl url;
        std::optional<asio::ssl::context> tlsContext;
        std::atomic<std::size_t> undelivered = 0;
    };

    asio::io_context context;
    const std::shared_ptr<Channel> channel;

private:
    std::thread thread;
};

// The thread may fail before the constructor returns, but its events wait in the queue, so a
// caller on the main loop still has time to attach handlers.
WebSocket::WebSocket(MainQueue queue, WebSocketOptions options)
    : link(std::make_unique<Link>(*this, std::move(queue), std::move(options))) {}

// Defined here because Link is incomplete in the header. Destroying the link waits for a handler
// that is still running.
WebSocket::~WebSocket() = default;

bool WebSocket::SendText(std::string_view text) {
    return IsOpen() &&
           link->channel->Enqueue(std::make_shared<Bytes>(ToBytes(text)), MessageKind::Text, Delivery::Reliable);
}

bool WebSocket::SendBinary(Bytes message, Delivery delivery) {
    return IsOpen() &&
           link->channel->Enqueue(std::make_shared<Bytes>(std::move(message)), MessageKind::Binary, delivery);
}

void WebSocket::Close() {
    if (state == State::Closing || state == State::Closed) return;
    state = State::Closing;
    // A raw pointer is enough, since Link joins the thread before it lets the channel go.
    link->channel->Post([channel = link->channel.get()] { channel->BeginClose("closed by the client"); });
}

std::chrono::milliseconds WebSocket::RoundTrip() const {
    return IsOpen() ? link->channel->RoundTrip() : std::chrono::milliseconds::zero();
}

}  // namespace orvale
