#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

#include "platform/device/stop_signals.h"
#include "platform/rooms/socket_url.h"
#include "room_server/services.h"
#include "runtime/core/version.h"

namespace orvale {
namespace {

constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

int Complain(int status, std::string_view message) {
    fmt::print(stderr, "orvale-rooms: {}\n", message);
    return status;
}

std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

struct Deadlines {
    double helloSeconds;
    double joinSeconds;
};

// Each limit's default is the one that ServiceLimits gives.
void AddLimitOptions(CLI::App& app, ServiceLimits& limits, Deadlines& deadlines) {
    deadlines = {std::chrono::duration<double>(limits.helloDeadline).count(),
                 std::chrono::duration<double>(limits.joinDeadline).count()};
    const auto positive = CLI::PositiveNumber;
    app.add_option("--trusted-proxy", limits.trustedProxies,
                   "A proxy whose X-Forwarded-For or Forwarded header names the client; may be repeated")
        ->type_name("ADDRESS");
    app.add_option("--max-connections", limits.connections,
                   "Of the whole service; by default the descriptor limit less a reserve")
        ->type_name("N");
    app.add_option("--max-connections-per-address", limits.connectionsPerAddress, "Open connections of one address")
        ->type_name("N")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--max-waiting-per-address", limits.waitingPerAddress,
                   "Connections of one address in no room and no call")
        ->type_name("N")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--max-rooms-per-address", limits.roomsPerAddress, "Live rooms that one address has made")
        ->type_name("N")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--hello-deadline", deadlines.helloSeconds,
                   "Seconds from connecting to the hello, or to a call's join")
        ->type_name("SECONDS")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--join-deadline", deadlines.joinSeconds, "Seconds from connecting to joining the lobby or a room")
        ->type_name("SECONDS")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--connects-per-second", limits.connectsPerSecond, "New connections of one address, steadily")
        ->type_name("RATE")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--connect-burst", limits.connectBurst, "New connections of one address at once")
        ->type_name("N")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--address-bytes-per-second", limits.addressBudget.bytesPerSecond,
                   "What the connections of one address send together, steadily")
        ->type_name("BYTES")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--address-burst-bytes", limits.addressBudget.burstBytes,
                   "What the connections of one address send together at once")
        ->type_name("BYTES")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--address-messages-per-second", limits.addressBudget.messagesPerSecond,
                   "Messages of all the connections of one address, steadily")
        ->type_name("RATE")
        ->check(positive)
        ->capture_default_str();
    app.add_option("--address-burst-messages", limits.addressBudget.burstMessages,
                   "Messages of all the connections of one address at once")
        ->type_name("N")
        ->check(positive)
        ->capture_default_str();
}

int Serve(const ListenOptions& options, const std::string& appId) {
    RaiseDescriptorLimit();
    const StopSignals signals;
    const auto server = WebSocketServer::Start(options, MakeServices(appId, options.limits));
    if (!server) return Complain(kFailure, server.Failure().message);
    fmt::print("listening on {}\n", (*server)->Url());
    std::fflush(stdout);
    signals.Wait();
    return 0;
}

int Run(int argc, char** argv) {
    std::string listen;
    std::string appId;
    ListenOptions options;

    CLI::App app("Orvale's room service, at /rooms, and call signaling, at /call.", "orvale-rooms");
    app.set_version_flag("--version", fmt::format("orvale-rooms {}", Version()));
    app.add_option("--listen", listen, "Where to listen; port 0 takes a free one")->type_name("HOST:PORT")->required();
    app.add_option("--app-id", appId, "The application id that clients must give")->type_name("ID")->required();
    auto* certificate = app.add_option("--cert", options.certificateFile, "PEM certificate chain, for wss://");
    auto* key = app.add_option("--key", options.keyFile, "PEM private key of the certificate");
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    Deadlines deadlines{};
    AddLimitOptions(app, options.limits, deadlines);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : kWrongUsage;
    }
    options.limits.helloDeadline = Milliseconds(deadlines.helloSeconds);
    options.limits.joinDeadline = Milliseconds(deadlines.joinSeconds);

    const Result<HostAndPort> address = ParseHostAndPort(listen);
    if (!address) return Complain(kWrongUsage, "--listen: " + address.Failure().message);
    if (appId.empty()) return Complain(kWrongUsage, "--app-id: it is empty");
    if (options.certificateFile.empty() && !IsLoopbackHost(address->host)) {
        return Complain(kWrongUsage, "--listen: a host other than loopback needs --cert and --key");
    }
    options.host = address->host;
    options.port = address->port;
    return Serve(options, appId);
}

}  // namespace
}  // namespace orvale

int main(int argc, char** argv) {
    return orvale::Run(argc, argv);
}
