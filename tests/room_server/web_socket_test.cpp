/*
 * Runs the WebSocket client against a server inside the test and against orvale-rooms as a
 * separate process, and checks what is reported when a connection ends. Serve mounts an echo
 * service, and Talk holds one whole conversation, pumping the main queue until the socket has
 * closed. The service counts its connections in the fixture's atomic, which the test reads while
 * the server is running.
 */
#include "platform/rooms/web_socket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>

#include "platform/rooms/socket_url.h"
#include "room_server/web_socket_server.h"
#include "tests/support/pump.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

class EchoService : public SocketService {
public:
    explicit EchoService(std::atomic<int>& open) : open(open) {}

    void Opened(ClientConnection&) override { ++open; }
    void ReceivedText(ClientConnection& connection, std::string_view text) override {
        if (text == "throw") throw std::runtime_error("as asked");
        connection.SendText(text);
        if (text == "bye") connection.Close("farewell");
    }
    void Closed(ClientConnection&) override { --open; }

private:
    std::atomic<int>& open;
};

class WebSocketTest : public testing::Test {
protected:
    Result<std::unique_ptr<WebSocketServer>> Serve(const ListenOptions& options = {}) {
        Mounts mounts;
        mounts["/echo"] = std::make_unique<EchoService>(open);
        return WebSocketServer::Start(options, std::move(mounts));
    }

    // Says the texts, and returns what was heard and the reason why the socket closed.
    std::string Talk(WebSocketOptions options, const std::vector<std::string>& texts = {"bye"}) {
        // Held by pointer so that the socket's own closing handler can destroy it; the empty
        // pointer is then what ends the pump below.
        auto socket = std::make_unique<WebSocket>(queue, std::move(options));
        std::string heard;
        socket->onOpened.Subscribe([&] {
            for (const std::string& text : texts) socket->SendText(text);
        });
        socket->onText.Subscribe([&](const std::string& text) { heard += text + " "; });
        socket->onClosed.Subscribe([&](const Closure& closure) {
            heard += closure.reason;
            cause = closure.cause;
            // Comes last, since closure is only a reference and is not to be read once the socket
            // is gone.
            socket.reset();
        });
        EXPECT_TRUE(PumpUntil(queue, [&] { return !socket; }));
        return heard;
    }

    MainQueue queue;
    std::atomic<int> open = 0;
    std::optional<CloseCause> cause;
};

TEST(SocketUrl, AllowsPlainTextOnLoopbackOnly) {
    for (const char* url : {"wss://example.org", "ws://localhost/a", "ws://127.1.2.3:81/", "ws://[::1]:81?a=b"}) {
        EXPECT_TRUE(ParseSocketUrl(url)) << url;
    }
    for (const char* url : {"", "https://example.org", "ws://example.org", "ws://127.0.0.1.example.org", "wss://",
                            "ws://127.0.0.1:80@example.org", "wss://a:65536", "wss://a:", "wss://a/b\r\nc"}) {
        EXPECT_FALSE(ParseSocketUrl(url)) << url;
    }
    // With neither port nor path given, wss supplies 443 and the query gets a "/" before it.
    const SocketUrl url = *ParseSocketUrl("wss://[::1]?a=b");
    EXPECT_EQ(ToString(url.address) + url.target, "[::1]:443/?a=b");
}

TEST_F(WebSocketTest, ServiceIsToldOfEveryEndAndOnlyMountedPathsOpen) {
    const auto server = *Serve();
    // "too late" is sent along with the others, but the server closes after "bye", so no echo of
    // it is heard.
    EXPECT_EQ(Talk({server->Url() + "/echo?a=b"}, {"こんにちは", "bye", "too late"}), "こんにちは bye farewell");
    EXPECT_EQ(cause, CloseCause::ByPeer);
    EXPECT_EQ(Talk({server->Url() + "/echo"}, {"throw"}), "internal error");
    EXPECT_THAT(Talk({server->Url() + "/other"}), HasSubstr("WebSocket handshake"));
    EXPECT_EQ(cause, CloseCause::Unreachable);
    // The client may learn of the end before the service does, so the count is awaited rather than
    // read once.
    EXPECT_TRUE(PumpUntil(queue, [&] { return open == 0; }));

    EXPECT_FALSE(Serve({.port = server->Port()}));
    EXPECT_FALSE(Serve({.host = "0.0.0.0"}));
}

TEST_F(WebSocketTest, CertificateMustBeTrustedAndNameTheHost) {
    const TemporaryFolder folder;
    const std::string command = fmt::format(
        "cd '{}' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -keyout key.pem -out cert.pem 2>/dev/null",
        folder.Path().string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto server = *Serve({.certificateFile = folder / "cert.pem", .keyFile = folder / "key.pem"});

    EXPECT_EQ(Talk({server->Url() + "/echo", folder / "cert.pem"}), "bye farewell");
    EXPECT_THAT(Talk({server->Url() + "/echo"}), HasSubstr("certificate verify failed"));
    EXPECT_THAT(Talk({fmt::format("wss://localhost:{}/echo", server->Port()), folder / "cert.pem"}),
                HasSubstr("certificate verify failed"));
}

// orvale-rooms as a process of its own.
class ServerProcess {
public:
    explicit ServerProcess(std::string_view arguments) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("orvale-rooms");
        // The shell prints its process id and exec keeps that id for the server, so signals reach
        // the server itself. Error output joins the pipe so that ReadLine sees it.
        output = popen(fmt::format("echo $$; exec '{}' {} 2>&1", program.string(), arguments).c_str(), "r");
        id = std::stoi(ReadLine());
    }
    ~ServerProcess() {
        if (!output) return;
        Signal(SIGKILL);
        Wait();
    }

    std::string ReadLine() {
        char line[256] = {};
        return std::fgets(line, sizeof line, output) ? std::string(line, std::strcspn(line, "\n")) : "";
    }
    void Signal(int signal) const { kill(id, signal); }
    // Reads to the end first, as a server blocked on a full pipe would never exit. Returns the
    // exit code, or -1 if a signal ended the process.
    int Wait() {
        while (std::fgetc(output) != EOF) continue;
        const int status = pclose(std::exchange(output, nullptr));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::FILE* output;
    pid_t id;
};

TEST_F(WebSocketTest, FrozenServerIsNoticedAndTheProgramEndsCleanly) {
    ServerProcess server("--listen 127.0.0.1:0 --app-id test");
    const std::string line = server.ReadLine();
    ASSERT_THAT(line, testing::StartsWith("listening on ws://127.0.0.1:"));

    WebSocket socket(queue, {.url = line.substr(line.find("ws:")) + "/rooms", .silenceLimit = 3s});
    // A stopped process keeps its TCP connection, so only the silence limit can show that it no
    // longer answers.
    socket.onOpened.Subscribe([&] { server.Signal(SIGSTOP); });
    socket.onClosed.Subscribe([&](const Closure& closure) { cause = closure.cause; });
    EXPECT_TRUE(PumpUntil(queue, [&] { return cause.has_value(); }));
    EXPECT_EQ(cause, CloseCause::Lost);

    // A stopped process does not act on SIGTERM until it is continued, and Wait would then hang.
    server.Signal(SIGCONT);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST(RoomsProgram, WrongCommandLineExitsWithTwoAndNamesTheOption) {
    // Each pair is a command line and the text its first line of output must contain: an option
    // or, for the proxy, the rejected value.
    for (const auto& [arguments, option] :
         {std::pair{"--listen 127.0.0.1:0", "--app-id"},
          {"--listen 127.0.0.1 --app-id a", "--listen"},
          {"--listen 0.0.0.0:0 --app-id a", "--cert"},
          {"--listen 127.0.0.1:0 --app-id a --hello-deadline 0", "--hello-deadline"},
          {"--listen 127.0.0.1:0 --app-id a --trusted-proxy nginx", "nginx"},
          {"--listen 127.0.0.1:0 --app-id a --connect-burst 0.5", "--connect-burst"},
          {"--listen 127.0.0.1:0 --app-id a --hello-deadline 30 --join-deadline 20", "--hello-deadline"},
          {"--listen 127.0.0.1:0 --app-id a --forwarded-header via", "--forwarded-header"}}) {
        ServerProcess server(arguments);
        EXPECT_THAT(server.ReadLine(), HasSubstr(option));
        EXPECT_EQ(server.Wait(), 2);
    }
}

}  // namespace
}  // namespace orvale
