/*
 * Accepts connections, counts them by address, and carries messages between each WebSocket and the
 * service mounted at its path. The Listener runs one thread on which the accepting, the timers and
 * the sessions' handlers take turns, so they need no locks. A Session goes through the TLS
 * handshake if there is one, the HTTP request, the choice of service and the WebSocket handshake,
 * and then serves messages until Ended. What a session takes from the shared AddressBook it must
 * give back once, under the same address.
 */
#include "room_server/web_socket_server.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <sys/resource.h>

#include <set>
#include <thread>

#include "platform/rooms/socket_channel.h"
#include "platform/rooms/socket_url.h"
#include "room_server/source_address.h"
#include "runtime/core/guarded.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

namespace http = beast::http;

// Accepting fails at once, again and again, while the process is out of descriptors.
constexpr std::chrono::milliseconds kAcceptRetryDelay{100};
// How often the refusals, which a stranger can repeat at will, are written to the log.
constexpr std::chrono::minutes kSummaryPeriod{1};

using TrustedProxies = std::set<std::string, std::less<>>;

// One connection, from accepting to its end. Pending handlers hold shared pointers to it and so
// keep it alive. Its standing says how far the client has come, and its counted state what it
// occupies in the book; both decide what Ended gives back.
class Session : public SocketChannel, public ClientConnection {
public:
    // An empty address is a trusted proxy's, whose client is known from its request.
    Session(Tcp::socket socket, const ListenOptions& options, const Mounts& mounts, AddressBook& book,
            std::string address)
        : SocketChannel(std::move(socket), options.silenceLimit),
          mounts(mounts),
          book(book),
          limits(options.limits),
          address(std::move(address)),
          counted(this->address.empty() ? Counted::AsProxy : Counted::AsAddress),
          allowance(options.budget),
          deadline(stream.get_executor()),
          throttle(stream.get_executor()) {
        // Reads the member, as the parameter of the same name has been moved from. A proxy's
        // session gets its allowance later, when its client is known.
        if (counted == Counted::AsAddress) allowance = book.TakeAllowance(this->address);
    }

    // Separate from the constructor, because shared_from_this works only once a shared pointer
    // owns the session. The deadline is set before the TLS handshake, so a client that stalls
    // there or in its request is closed as well.
    void Start(std::optional<asio::ssl::context>& tls, const TrustedProxies& proxies) {
        trustedProxies = &proxies;
        Watch();
        CloseUnless(Standing::Greeted, limits.helloDeadline, "it said no hello in time");
        if (!tls) return ReadRequest();
        stream.next_layer().StartTls(*tls).async_handshake(asio::ssl::stream_base::server,
                                                           After("TLS handshake", [this] { ReadRequest(); }));
    }

    void SendText(std::string_view text) override {
        // Copies the text, since the view may end before the queue is sent. SendBinary shares its
        // message instead.
        Enqueue(std::make_shared<Bytes>(ToBytes(text)), MessageKind::Text, Delivery::Reliable);
    }

    void SendBinary(SharedBytes message, Delivery delivery) override {
        Enqueue(std::move(message), MessageKind::Binary, delivery);
    }

    // The service does not wait for a client that is slow to answer the close frame. A stranger can make it close as
    // often as it connects, so the log has only the count.
    void Close(std::string_view reason) override {
        if (counted == Counted::AsAddress) book.Refused(address, reason);
        BeginClose(reason);
        // Posted, because Close is often called from within the service, which must not have its
        // client removed under it. The shared pointer keeps the session alive until then.
        asio::post(stream.get_executor(), [this, self = shared_from_this()] { LeaveService(); });
    }

    const std::string& Address() const override { return address; }

    void SetStanding(Standing next) override {
        // The first step past Connected replaces the hello deadline by the one for joining. A
        // client that goes straight to Seated sets it here and has it cancelled on the next line,
        // so the order matters.
        if (standing == Standing::Connected && next >= Standing::Greeted) {
            CloseUnless(Standing::Joined, limits.joinDeadline, "it joined nothing in time");
        }
        if (next >= Standing::Joined) deadline.cancel();
        const bool waiting = next < Standing::Seated;
        std::optional<std::string_view> refusal;
        // The book hears only of a change between waiting and seated: going from Greeted to Joined
        // tells it nothing, going from Seated to Joined does.
        if (counted == Counted::AsAddress && waiting != Waiting()) refusal = book.SetWaiting(address, waiting);
        standing = next;
        // Leaving a room waits again, under the same cap as a new connection; one that is ending anyway stays.
        if (refusal && service) Close(*refusal);
    }

private:
    // What the session occupies in the book: nothing, a proxy's place, or a place of its address.
    // Ended releases accordingly.
    enum class Counted { Not, AsProxy, AsAddress };

    bool Waiting() const { return standing < Standing::Seated; }

    // Closes the connection if it has not come so far within that time of its start.
    void CloseUnless(Standing wanted, std::chrono::milliseconds limit, std::string_view reason) {
        // Measured from the start of the connection and not from now, so slow early steps use up
        // the later time. Setting a new expiry cancels the wait before it, which lets one timer
        // serve both deadlines.
        deadline.expires_at(started + limit);
        deadline.async_wait([this, self = shared_from_this(), wanted, reason](const beast::error_code& error) {
            // Cancelling does not recall a handler that is already queued, so the standing is
            // compared again here.
            if (error || counted == Counted::Not || standing >= wanted) return;
            Close(reason);
        });
    }

    void ReadRequest() {
        // The buffer and the request are members because they must outlive the asynchronous read;
        // the request is used again for the WebSocket handshake.
        http::async_read(stream.next_layer(), requestBuffer, request,
                         After("reading the request", [this] { Route(); }));
    }

    // Behind a trusted proxy the client is the one that its headers name, or else the proxy itself.
    bool CountForwardedClient() {
        // A direct client was already admitted in Listener::Open.
        if (counted != Counted::AsProxy) return true;
        beast::error_code ignored;
        const std::string proxy =
            CountedAddress(beast::get_lowest_layer(stream).remote_endpoint(ignored).address().to_string())
                .value_or("unknown");
        const ForwardedHeader kind = limits.forwardedHeader;
        const std::string_view header = kind == ForwardedHeader::Forwarded ? "Forwarded" : "X-Forwarded-For";
        const std::string client = ForwardedClient(HeaderLines(header), kind, *trustedProxies).value_or(proxy);
        // The proxy's place is given back before the client is admitted under its own address. In
        // between the session counts as nothing, so that after a refusal Ended releases no second
        // time.
        book.Release({}, false);
        counted = Counted::Not;
        if (const std::optional<std::string_view> refusal = book.Admit(client)) {
            book.Refused(client, *refusal);
            End({CloseCause::Requested, std::string(*refusal)});
            return false;
        }
        address = client;
        counted = Counted::AsAddress;
        allowance = book.TakeAllowance(address);
        return true;
    }

    // Every line of a header, in order, as one list.
    std::string HeaderLines(std::string_view name) const {
        // A proxy may add a line of its own instead of extending the last one. The lines "a, b"
        // and "c" become "a, b,c", which keeps the newest entry at the right, where
        // ForwardedClient begins.
        std::string lines;
        const auto [first, last] = request.equal_range(name);
        for (auto line = first; line != last; ++line) {
            if (!lines.empty()) lines += ',';
            lines += std::string_view(line->value());
        }
        return lines;
    }

    // The client must be counted before anything is answered. The query is not part of the path:
    // "/rooms?x=1" finds the mount "/rooms".
    void Route() {
        if (!CountForwardedClient()) return;
        const std::string_view target = request.target();
        const auto mount = mounts.find(target.substr(0, target.find('?')));
        if (mount == mounts.end()) return AnswerNotFound();
        stream.async_accept(request, After("WebSocket handshake", [this, mounted = mount->second.get()] {
                                Open();
                                // Set before Opened is called, so that a service which closes the
                                // connection from there still gets its Closed.
                                service = mounted;
                                Serve([&] { service->Opened(*this); });
                            }));
    }

    void AnswerNotFound() {
        // Static, since the buffer only refers to the text and the write goes on after this
        // function has returned.
        static constexpr std::string_view kAnswer =
            "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        asio::async_write(stream.next_layer(), asio::buffer(kAnswer), After("answering", [this] {
                              End({CloseCause::Unreachable, "no service at that path"});
                          }));
    }

    // A client past its budget is closed before what it sent can cost anybody else.
    // What the address as a whole sends beyond its budget only holds its connections back.
    void Received(MessageKind kind, ByteView message) override {
        // The connection's own budget is charged first, and a message beyond it never reaches the
        // service or the address's budget.
        if (const std::optional<std::string_view> excess = allowance.Spend(message.size())) return Close(*excess);
        // The message that causes the debt is still served; only reading the next one waits. A
        // debt of 200 ms means 200 ms without reading.
        if (const AddressBook::Clock::duration debt = book.Charge(address, message.size()); debt.count() > 0) {
            PauseReading();
            throttle.expires_after(debt);
            throttle.async_wait([this, self = shared_from_this()](const beast::error_code& error) {
                if (!error) ResumeReading();
            });
        }
        if (kind == MessageKind::Text) return Serve([&] { service->ReceivedText(*this, AsText(message)); });
        Serve([&] { service->ReceivedBinary(*this, message); });
    }

    // The service is left first, while the address is still counted, because leaving a room may
    // change the standing and tell the book. Only then is the place released, with the waiting
    // state that results.
    void Ended(const Closure& closure) override {
        Log::Debug("A connection ended: {}", closure.reason);
        deadline.cancel();
        throttle.cancel();
        LeaveService();
        if (counted == Counted::AsAddress) book.ReturnAllowance(address, allowance);
        if (counted != Counted::Not) book.Release(counted == Counted::AsAddress ? address : std::string(), Waiting());
        // From here on a late timer or change of standing finds nothing counted and leaves the
        // book alone.
        counted = Counted::Not;
    }

    void LeaveService() {
        // Both Close and Ended lead here. Emptying the pointer first makes sure that the service
        // hears of the end once, and lets SetStanding see that the connection is ending.
        if (SocketService* left = std::exchange(service, nullptr)) Guarded("a service", [&] { left->Closed(*this); });
    }

    template <class Work>
    void Serve(Work work) {
        // An exception that got out would leave context.run() and end the whole process, so it is
        // caught here and costs just this connection.
        try {
            work();
        } catch (const std::exception& exception) {
            Log::Error("Uncaught exception in a service: {}", exception.what());
            Close("internal error");
        }
    }

    // These refer to members of the Listener, which outlive the sessions.
    const Mounts& mounts;
    AddressBook& book;
    const ServiceLimits& limits;
    const TrustedProxies* trustedProxies = nullptr;
    std::string address;
    Counted counted;
    Standing standing = Standing::Connected;
    const Clock::time_point started = Clock::now();
    // Set from SocketService::Opened to SocketService::Closed.
    SocketService* service = nullptr;
    beast::flat_buffer requestBuffer;
    http::request<http::empty_body> request;
    SendAllowance allowance;
    asio::steady_timer deadline;
    asio::steady_timer throttle;
};

Result<asio::ssl::context> MakeTlsContext(const ListenOptions& options) {
    asio::ssl::context context(asio::ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
    beast::error_code error;
    context.use_certificate_chain_file(options.certificateFile, error);
    if (error) return Fail("loading the certificate {}: {}", options.certificateFile.string(), error.message());
    context.use_private_key_file(options.keyFile, asio::ssl::context::pem, error);
    if (error) return Fail("loading the key {}: {}", options.keyFile.string(), error.message());
    // Either file can be readable and valid without belonging to the other.
    if (!SSL_CTX_check_private_key(context.native_handle())) return Fail("the key does not fit the certificate");
    return context;
}

// Owns the thread, the sockets and the state that sessions share. Listen must succeed before there
// is a thread; after that the handlers run there and nowhere else.
class Listener : public WebSocketServer {
public:
    Listener(ListenOptions options, Mounts mounts)
        : options(std::move(options)), mounts(std::move(mounts)), book(this->options.limits, this->options.budget) {}
    ~Listener() override {
        // Stopping makes run() return after the handler in progress. The thread has to be joined
        // before any member is destroyed, and there is none to join if Listen failed.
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
        for (const std::string& proxy : options.limits.trustedProxies) {
            const std::optional<std::string> address = ExactAddress(proxy);
            if (!address) return Fail("the trusted proxy {} is no address", proxy);
            // Stored in the one spelling that ExactAddress gives, as lookups use the same form.
            trustedProxies.insert(*address);
        }
        try {
            const auto endpoints =
                Tcp::resolver(context).resolve(options.host, std::to_string(options.port), Tcp::resolver::passive);
            // Only the first address that the host resolves to is listened on.
            acceptor = Tcp::acceptor(context, endpoints.begin()->endpoint());
            // With port 0 the system has picked one, and Url and Port must report that.
            options.port = acceptor.local_endpoint().port();
        } catch (const boost::system::system_error& failure) {
            return Fail("listening on {}: {}", Url(), failure.code().message());
        }
        // Both leave work pending before the thread starts; run() would return at once if there
        // were none.
        Accept();
        Summarise();
        thread = std::thread([this] { context.run(); });
        return {};
    }

    std::uint16_t Port() const override { return options.port; }
    std::string Url() const override {
        return (tls ? "wss://" : "ws://") + ToString(HostAndPort{options.host, options.port});
    }

private:
    void Accept() {
        // One accept is pending at a time, and each handler starts the next. After an error that
        // happens 100 ms later, so a lasting error costs about ten attempts and log lines a
        // second.
        acceptor.async_accept([this](const beast::error_code& error, Tcp::socket socket) {
            if (error) {
                Log::Warning("Accepting a connection failed: {}", error.message());
                retry.expires_after(kAcceptRetryDelay);
                return retry.async_wait([this](const beast::error_code&) { Accept(); });
            }
            Open(std::move(socket));
            Accept();
        });
    }

    // Refusing costs no more than closing the socket.
    void Open(Tcp::socket socket) {
        beast::error_code error;
        const Tcp::endpoint peer = socket.remote_endpoint(error);
        // The peer may be gone already; the socket then closes as it goes out of scope.
        if (error) return;
        const std::string text = peer.address().to_string();
        const std::string address = CountedAddress(text).value_or("unknown");
        // A proxy is recognised by its exact address, whereas the count and the log use the
        // shortened form.
        const bool proxy = trustedProxies.contains(ExactAddress(text).value_or(""));
        if (const std::optional<std::string_view> refusal = proxy ? book.AdmitProxy() : book.Admit(address)) {
            book.Refused(address, *refusal);
            socket.close(error);
            return;
        }
        // An empty address tells the session to find its client in the request's headers. Nothing
        // here keeps the pointer: the handlers that Start sets up do.
        std::make_shared<Session>(std::move(socket), options, mounts, book, proxy ? std::string() : address)
            ->Start(tls, trustedProxies);
    }

    void Summarise() {
        summary.expires_after(kSummaryPeriod);
        summary.async_wait([this](const beast::error_code& error) {
            if (error) return;
            for (const std::string& line : book.Summarise()) Log::Warning("{}", line);
            Summarise();
        });
    }

    // The order matters, since members are destroyed in reverse. The context goes before the
    // options, mounts, TLS context and book that its sessions refer to, and after the acceptor and
    // timers that refer to it.
    ListenOptions options;
    const Mounts mounts;
    std::optional<asio::ssl::context> tls;
    TrustedProxies trustedProxies;
    AddressBook book;
    // Owns the sessions, through their pending handlers.
    asio::io_context context;
    Tcp::acceptor acceptor{context};
    asio::steady_timer retry{context};
    asio::steady_timer summary{context};
    std::thread thread;
};

}  // namespace

// Raises the soft limit to the hard one, which needs no privileges. A failure is ignored, and the
// process goes on with the limit it has.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// A listener that fails to listen is destroyed here, and the caller gets only the reason. One that
// succeeds is already accepting when this returns.
Result<std::unique_ptr<WebSocketServer>> WebSocketServer::Start(const ListenOptions& options, Mounts mounts) {
    auto listener = std::make_unique<Listener>(options, std::move(mounts));
    if (const Result<> listening = listener->Listen(); !listening) return listening.Failure();
    return std::unique_ptr<WebSocketServer>(std::move(listener));
}

}  // namespace orvale
