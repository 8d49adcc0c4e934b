#include "room_server/web_socket_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <sys/resource.h>

#include <thread>

#include "platform/rooms/socket_channel.h"
#include "platform/rooms/socket_url.h"
#include "runtime/core/guarded.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

namespace http = beast::http;

// Accepting fails at once, again and again, while the process is out of descriptors.
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

class Session : public SocketChannel, public ClientConnection {
public:
    Session(Tcp::socket socket, const ListenOptions& options, const Mounts& mounts)
        : SocketChannel(std::move(socket), options.silenceLimit), mounts(mounts), allowance(options.budget) {}

    void Start(std::optional<asio::ssl::context>& tls) {
        Watch();
        if (!tls) return ReadRequest();
        stream.next_layer().StartTls(*tls).async_handshake(asio::ssl::stream_base::server,
                                                           After("TLS handshake", [this] { ReadRequest(); }));
    }

    void SendText(std::string_view text) override {
        Enqueue(std::make_shared<Bytes>(ToBytes(text)), MessageKind::Text, Delivery::Reliable);
    }

    void SendBinary(SharedBytes message, Delivery delivery) override {
        Enqueue(std::move(message), MessageKind::Binary, delivery);
    }

    // The service does not wait for a client that is slow to answer the close frame.
    void Close(std::string_view reason) override {
        BeginClose(reason);
        asio::post(stream.get_executor(), [this, self = shared_from_this()] { LeaveService(); });
    }

private:
    void ReadRequest() {
        http::async_read(stream.next_layer(), requestBuffer, request,
                         After("reading the request", [this] { Route(); }));
    }

    void Route() {
        const std::string_view target = request.target();
        const auto mount = mounts.find(target.substr(0, target.find('?')));
        if (mount == mounts.end()) return AnswerNotFound();
        stream.async_accept(request, After("WebSocket handshake", [this, mounted = mount->second.get()] {
                                Open();
                                service = mounted;
                                Serve([&] { service->Opened(*this); });
                            }));
    }

    void AnswerNotFound() {
        static constexpr std::string_view kAnswer =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        asio::async_write(stream.next_layer(), asio::buffer(kAnswer), After("answering", [this] {
                              End({CloseCause::Unreachable, "no service at that path"});
                          }));
    }

    // A client past its budget is closed before what it sent can cost anybody else.
    void Received(MessageKind kind, ByteView message) override {
        if (const std::optional<std::string_view> excess = allowance.Spend(message.size())) {
            Log::Warning("Closing a client: {}", *excess);
            return Close(*excess);
        }
        if (kind == MessageKind::Text) return Serve([&] { service->ReceivedText(*this, AsText(message)); });
        Serve([&] { service->ReceivedBinary(*this, message); });
    }

    void Ended(const Closure& closure) override {
        Log::Debug("A connection ended: {}", closure.reason);
        LeaveService();
    }

    void LeaveService() {
        if (SocketService* left = std::exchange(service, nullptr)) Guarded("a service", [&] { left->Closed(*this); });
    }

    template <class Work>
    void Serve(Work work) {
        try {
            work();
        } catch (const std::exception& exception) {
            Log::Error("Uncaught exception in a service: {}", exception.what());
            Close("internal error");
        }
    }

    const Mounts& mounts;
    // Set from SocketService::Opened to SocketService::Closed.
    SocketService* service = nullptr;
    beast::flat_buffer requestBuffer;
    http::request<http::empty_body> request;
    SendAllowance allowance;
};

Result<asio::ssl::context> MakeTlsContext(const ListenOptions& options) {
    asio::ssl::context context(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    beast::error_code error;
    context.use_certificate_chain_file(options.certificateFile, error);
    if (error) return Fail("loading the certificate {}: {}", options.certificateFile.string(), error.message());
    context.use_private_key_file(options.keyFile, asio::ssl::context::pem, error);
    if (error) return Fail("loading the key {}: {}", options.keyFile.string(), error.message());
    if (!SSL_CTX_check_private_key(context.native_handle())) return Fail("the key does not fit the certificate");
    return context;
}

class Listener : public WebSocketServer {
public:
    Listener(ListenOptions options, Mounts mounts) : options(std::move(options)), mounts(std::move(mounts)) {}
    ~Listener() override {
        context.stop();
        if (thread.joinable()) thread.join();
    }

    Result<> Listen() {
        if (!options.certificateFile.empty()) {
            Result<asio::ssl::context> made = MakeTlsContext(options);
            if (!made) return made.Failure();
            tls.emplace(std::move(*made));
        } else if (!IsLoopbackHost(options.host)) {
            return Fail("plain ws:// is for loopback only");
        }
        try {
            const auto endpoints =
                Tcp::resolver(context).resolve(options.host, std::to_string(options.port), Tcp::resolver::passive);
            acceptor = Tcp::acceptor(context, endpoints.begin()->endpoint());
            options.port = acceptor.local_endpoint().port();
        } catch (const boost::system::system_error& failure) {
            return Fail("listening on {}: {}", Url(), failure.code().message());
        }
        Accept();
        thread = std::thread([this] { context.run(); });
        return {};
    }

    std::uint16_t Port() const override { return options.port; }
    std::string Url() const override {
        return (tls ? "wss://" : "ws://") + ToString(HostAndPort{options.host, options.port});
    }

private:
    void Accept() {
        acceptor.async_accept([this](const beast::error_code& error, Tcp::socket socket) {
            if (error) {
                Log::Warning("Accepting a connection failed: {}", error.message());
                retry.expires_after(kAcceptRetryDelay);
                return retry.async_wait([this](const beast::error_code&) { Accept(); });
            }
            std::make_shared<Session>(std::move(socket), options, mounts)->Start(tls);
            Accept();
        });
    }

    ListenOptions options;
    const Mounts mounts;
    std::optional<asio::ssl::context> tls;
    // Owns the sessions, through their pending handlers.
    asio::io_context context;
    Tcp::acceptor acceptor{context};
    asio::steady_timer retry{context};
    std::thread thread;
};

}  // namespace

void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

Result<std::unique_ptr<WebSocketServer>> WebSocketServer::Start(const ListenOptions& options, Mounts mounts) {
    auto listener = std::make_unique<Listener>(options, std::move(mounts));
    if (const Result<> listening = listener->Listen(); !listening) return listening.Failure();
    return std::unique_ptr<WebSocketServer>(std::move(listener));
}

}  // namespace orvale
