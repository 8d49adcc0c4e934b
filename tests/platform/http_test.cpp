#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>

#include "platform/http/http_client.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/full_disk.h"
#include "tests/support/pump.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kLargeSize = 3 << 20;

TEST(Url, IsEncodedForTheWireOnce) {
    const std::string signedUrl = "https://host/a%20b/%5Bmovie%5D/c+d.mp4?Credential=K%2F2024%2fs3&Signature=x%2B/y==";
    EXPECT_EQ(*TransportUrl(signedUrl), signedUrl);
    EXPECT_EQ(*TransportUrl("HTTP://[::1]:80/[movie]/研 100%.ts\r\nX"),
              "http://[::1]:80/%5Bmovie%5D/%E7%A0%94%20100%25.ts%0D%0AX");
    EXPECT_EQ(EncodeUrlPath("a/b?#%20"), "a/b%3F%23%2520");
    EXPECT_EQ(UrlForLog("https://user:secret@host/a@b?token=1"), "https://host/a@b");
    for (const char* url :
         {"", "host/a", "file:///etc/passwd", "ftp://host/", "http:///a", "http://a b/", "http://host:x/"}) {
        EXPECT_FALSE(TransportUrl(url)) << url;
    }
}

// Serves on a free loopback port for as long as it lives.
class Listening {
public:
    explicit Listening(httplib::Server& server)
        : port(server.bind_to_any_port("127.0.0.1")),
          server(server),
          thread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) std::this_thread::yield();
    }
    ~Listening() { server.stop(); }

    const int port;

private:
    httplib::Server& server;
    std::jthread thread;
};

class HttpTest : public testing::Test {
protected:
    HttpTest() {
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Port", std::to_string(request.remote_port));
            response.set_header("X-Echo", request.get_header_value("X-Echo"));
            response.set_content(request.method + " " + request.target + " " + request.body, "text/plain");
        };
        server.Get("/echo.*", echo).Post("/echo.*", echo);
        server.Get("/large",
                   [](auto&, auto& response) { response.set_content(std::string(kLargeSize, 'x'), "video/mp4"); });
        server.Get("/redirect",
                   [](auto& request, auto& response) { response.set_redirect(request.get_param_value("to")); });
        server.Get("/denied", [](auto&, auto& response) {
            response.status = 403;
            response.set_content("expired", "text/plain");
        });
        server.Get("/(cut|stall)", [this](auto& request, auto& response) {
            response.set_content_provider(100, "video/mp4",
                                          [this, cut = request.path == "/cut"](auto, auto, auto& sink) {
                                              sink.write("start", 5);
                                              stalling = !cut;
                                              while (!cut && !ending) std::this_thread::sleep_for(5ms);
                                              return false;
                                          });
        });
        server.Get("/mute", [this](auto&, auto&) {
            while (!ending) std::this_thread::sleep_for(5ms);
        });
        // Two bytes a second, which would keep a connection busy for ever.
        server.Get("/drip", [this](auto&, auto& response) {
            response.set_content_provider(1000, "video/mp4", [this](std::size_t offset, std::size_t, auto& sink) {
                for (int wait = 0; wait < 100 && !ending; ++wait) std::this_thread::sleep_for(5ms);
                return !ending && sink.write("d", 1) && offset < 1000;
            });
        });
        server.Get("/slow", [this](auto&, auto& response) {
            const int now = ++serving;
            for (int most = mostServing; now > most && !mostServing.compare_exchange_weak(most, now);) {
            }
            std::this_thread::sleep_for(20ms);
            --serving;
            ++served;
            response.set_content("ok", "text/plain");
        });
        listening.emplace(server);
    }
    ~HttpTest() override { ending = true; }

    std::string Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}{}", listening->port, path); }

    HttpResponse Await(const Request<HttpResponse>& request) {
        EXPECT_FALSE(request.Done()) << "delivered inside the call";
        EXPECT_TRUE(PumpUntil(queue, [&] { return request.Done(); }));
        return request.Value();
    }

    std::atomic<int> serving = 0;
    std::atomic<int> mostServing = 0;
    std::atomic<int> served = 0;
    std::atomic<bool> stalling = false;
    std::atomic<bool> ending = false;
    httplib::Server server;
    std::optional<Listening> listening;
    TemporaryFolder folder;
    MainQueue queue;
    std::optional<HttpClient> client{queue};
};

TEST_F(HttpTest, SendsFormsInOrderOverOneConnection) {
    const auto post = Await(client->PostForm(Url("/echo"), {{"Key", "a+b/c="}, {"Bucket", "研 &"}, {"Empty", ""}}));
    EXPECT_EQ(post.body, "POST /echo Key=a%2Bb%2Fc%3D&Bucket=%E7%A0%94+%26&Empty=");
    const auto get = Await(client->Get(Url("/echo/[a b]?s=%2F"), {.headers = {{"X-Echo", "hello"}}}));
    EXPECT_EQ(get.body, "GET /echo/%5Ba%20b%5D?s=%2F ");
    EXPECT_EQ(get.Header("x-echo"), "hello");
    const auto head = Await(client->Head(Url("/echo")));
    EXPECT_TRUE(head.Succeeded());
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(head.Header("X-Port").value(), post.Header("X-Port").value());
}

TEST_F(HttpTest, KeepsKindsOfFailureApartAndSecretsOutOfThem) {
    const auto denied = Await(client->Get(Url("/denied?token=secret")));
    EXPECT_EQ(denied.outcome, HttpOutcome::StatusError);
    EXPECT_EQ(denied.error, "HTTP/1.1 403 Forbidden");
    EXPECT_EQ(denied.body, "expired");
    EXPECT_EQ(denied.url, Url("/denied"));
    EXPECT_EQ(Await(client->Get(Url("/large"), {.bodyLimit = kLargeSize - 1})).outcome, HttpOutcome::DataError);
    EXPECT_EQ(Await(client->Get(Url("/echo"), {.headers = {{"A", "b\r\nC: d"}}})).outcome,
              HttpOutcome::ConnectionError);
    for (const std::string& url : {std::string("http://127.0.0.1:1/?secret"), std::string("file:///etc/passwd?secret"),
                                   Url("/redirect?to=file:///etc/passwd%3Fsecret"), Url("/cut")}) {
        const auto response = Await(client->Get(url));
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError) << url;
        EXPECT_FALSE(Contains(response.error + response.url, "secret"));
    }
}

TEST_F(HttpTest, FollowsRedirectsUnlessAskedToReportThem) {
    const auto followed = Await(client->Get(Url("/redirect?to=/echo")));
    EXPECT_EQ(followed.body, "GET /echo ");
    EXPECT_EQ(followed.Header("Location"), std::nullopt);
    const auto reported = Await(client->Get(Url("/redirect?to=/echo"), {.redirects = Redirects::Report}));
    EXPECT_EQ(reported.status, 302);
    EXPECT_EQ(reported.Header("Location"), "/echo");
}

TEST_F(HttpTest, TimesOutAndGivesUpOnSilence) {
    EXPECT_TRUE(Await(client->Get(Url("/stall"), {.timeout = 50ms})).timedOut);
    EXPECT_TRUE(Await(client->Get(Url("/mute"), {.floor = TransferFloor{1, 1s}})).timedOut);
}

TEST_F(HttpTest, GivesUpOnATransferBelowItsFloorButNotOnAFastOne) {
    HttpClient floored(queue, {}, {.bytesPerSecond = 64, .period = 1s});
    const auto begun = std::chrono::steady_clock::now();
    for (const Request<HttpResponse>& drip :
         {floored.Get(Url("/drip")), floored.Download(Url("/drip"), folder / "a")}) {
        const HttpResponse response = Await(drip);
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
        EXPECT_TRUE(response.timedOut);
        EXPECT_GT(response.receivedBytes, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 10s);
    EXPECT_FALSE(FileExists(folder / "a"));
    // A request's own floor comes before the client's.
    EXPECT_GE(Await(floored.Get(Url("/drip"), {.timeout = 2500ms, .floor = TransferFloor{1, 10s}})).receivedBytes, 4);

    EXPECT_EQ(Await(floored.Download(Url("/large"), folder / "large")).receivedBytes, kLargeSize);
    EXPECT_EQ(*FileSize(folder / "large"), kLargeSize);
}

// Two bytes a second pass the floor, but a thousand of them are due within two seconds.
TEST_F(HttpTest, GivesUpOnATransferThatTakesTooLongForItsSize) {
    HttpClient bounded(queue, {}, {.bytesPerSecond = 1, .period = 10s, .honestBytesPerSecond = 1000, .grace = 1s});
    const auto begun = std::chrono::steady_clock::now();
    const std::vector<Request<HttpResponse>> drips = {bounded.Get(Url("/drip")),
                                                      bounded.Download(Url("/drip"), folder / "a")};
    EXPECT_TRUE(PumpUntil(queue, [&] { return std::ranges::all_of(drips, &Request<HttpResponse>::Done); }));
    for (const Request<HttpResponse>& drip : drips) {
        const HttpResponse& response = drip.Value();
        EXPECT_EQ(response.outcome, HttpOutcome::ConnectionError);
        EXPECT_TRUE(response.timedOut);
        EXPECT_GT(response.receivedBytes, 0);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 6s);
    EXPECT_FALSE(FileExists(folder / "a"));
    // After a redirect the size is that of the file.
    EXPECT_EQ(Await(bounded.Download(Url("/redirect?to=/large"), folder / "large")).receivedBytes, kLargeSize);
}

// The transport starts the next request of a lane as a place frees, while the main loop does nothing at all.
TEST_F(HttpTest, ALaneKeepsItsPlacesBusyWithoutTheMainLoop) {
    const auto lane = std::make_shared<HttpLane>(2);
    std::vector<Request<HttpResponse>> requests;
    for (int each = 0; each < 12; ++each) requests.push_back(client->Get(Url("/slow"), {.lane = lane}));
    const auto begun = std::chrono::steady_clock::now();
    while (served < 12 && std::chrono::steady_clock::now() - begun < 10s) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(served, 12);
    EXPECT_EQ(mostServing, 2);
    EXPECT_TRUE(PumpUntil(queue, [&] { return std::ranges::all_of(requests, &Request<HttpResponse>::Done); }));
    for (const Request<HttpResponse>& request : requests) EXPECT_EQ(request.Value().body, "ok");

    // A request that is cancelled gives its place to the next.
    const auto one = std::make_shared<HttpLane>(1);
    const Request<HttpResponse> stalled = client->Get(Url("/stall"), {.lane = one});
    const Request<HttpResponse> next = client->Get(Url("/slow"), {.lane = one});
    while (!stalling) std::this_thread::sleep_for(5ms);
    stalled.Cancel();
    EXPECT_TRUE(stalled.Value().cancelled);
    EXPECT_EQ(Await(next).body, "ok");
}

TEST_F(HttpTest, DownloadsAWholeFileOrLeavesTheOldOne) {
    const auto file = folder / "[movie]/a.mp4";
    EXPECT_EQ(Await(client->Download(Url("/redirect?to=/large"), file, {.bodyLimit = 1})).receivedBytes, kLargeSize);
    EXPECT_EQ(*FileSize(file), kLargeSize);

    ASSERT_TRUE(WriteFile(file, "old"));
    const FullDisk fullDisk(kLargeSize / 2);
    EXPECT_EQ(Await(client->Download(Url("/large"), file)).outcome, HttpOutcome::DataError);
    EXPECT_EQ(Await(client->Download(Url("/cut"), file)).outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(Await(client->Download(Url("/denied"), file)).outcome, HttpOutcome::StatusError);
    EXPECT_EQ(Await(client->Download(Url("/echo"), file / "below-a-file")).outcome, HttpOutcome::DataError);
    EXPECT_EQ(*ReadTextFile(file), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(HttpTest, CancellingOrEndingTheClientLeavesNothing) {
    const auto cancelled = client->Download(Url("/stall"), folder / "a");
    ASSERT_TRUE(PumpUntil(queue, [&] { return stalling.exchange(false); }));
    cancelled.Cancel();
    EXPECT_TRUE(PumpUntil(queue, [&] { return std::filesystem::is_empty(folder.Path()); }));
    EXPECT_TRUE(cancelled.Value().cancelled);

    const auto abandoned = client->Download(Url("/stall"), folder / "b");
    ASSERT_TRUE(PumpUntil(queue, [&] { return stalling.load(); }));
    client.reset();
    abandoned.Cancel();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(HttpTest, VerifiesTheCertificateAndItsHostName) {
    const std::string certificate = folder / "certificate.pem";
    const std::string key = folder / "key.pem";
    const std::string command = fmt::format(
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 "
        "-out '{}' -keyout '{}' 2>/dev/null",
        certificate, key);
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer secure(certificate.c_str(), key.c_str());
    secure.Get("/", [](auto&, auto&) {});
    const Listening secureListening(secure);
    const auto urlOf = [&](const char* host) { return fmt::format("https://{}:{}/", host, secureListening.port); };

    HttpClient trusting(queue, certificate);
    EXPECT_TRUE(Await(trusting.Get(urlOf("127.0.0.1"))).Succeeded());
    EXPECT_EQ(Await(trusting.Get(urlOf("localhost"))).outcome, HttpOutcome::ConnectionError);
    EXPECT_EQ(Await(client->Get(urlOf("127.0.0.1"))).outcome, HttpOutcome::ConnectionError);
}

}  // namespace
}  // namespace orvale
