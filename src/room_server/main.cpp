/*
 * Turns the command line into ListenOptions, starts the server and waits for a stop signal. Run
 * declares the options, with defaults taken from ServiceLimits, parses them, then checks what the
 * parser cannot: the order of the deadlines, the listening address and the proxies. Serve starts
 * the server only after those checks. A wrong command line exits with 2, a server that cannot
 * start with 1, and a normal stop, --help or --version with 0.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/device/stop_signals.h"
#include "platform/rooms/socket_url.h"
#include "room_server/services.h"
#include "room_server/source_address.h"
#include "runtime/core/version.h"

namespace orvale {
namespace {

constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

int Complain(int status, std::string_view message) {
    fmt::print(stderr, "orvale-rooms: {}\n", message);
    return status;
}

// Cuts off what is less than a millisecond: 2.5 seconds become 2500, and 0.0015 become 1.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

// Holds the deadlines as typed, so that fractions of a second are accepted. The parser writes
// through references into it, so it must live until parsing is done; Run converts it afterwards.
struct Deadlines {
    double helloSeconds;
    double joinSeconds;
};

template <class Number>
CLI::Option* AddLimit(CLI::App& app, const std::string& name, Number& value, const std::string& meaning,
                      const std::string& unit) {
    // Zero and negative numbers are refused while parsing. The default shown in the help is
    // whatever the variable holds at this moment, so it must have its value before this call.
    return app.add_option(name, value, meaning)->type_name(unit)->check(CLI::PositiveNumber)->capture_default_str();
}

// Each limit's default is the one that ServiceLimits gives.
void AddLimitOptions(CLI::App& app, ServiceLimits& limits, Deadlines& deadlines) {
    // Must come before the two deadline options are added, since these capture their defaults from
    // here.
    deadlines = {std::chrono::duration<double>(limits.helloDeadline).count(),
                 std::chrono::duration<double>(limits.joinDeadline).count()};
    app.add_option("--trusted-proxy", limits.trustedProxies,
                   "A proxy, by its exact address, whose forwarded header names the client; may be repeated")
        ->type_name("ADDRESS");
    const std::map<std::string, ForwardedHeader> headers{{"x-forwarded-for", ForwardedHeader::XForwardedFor},
                                                         {"forwarded", ForwardedHeader::Forwarded}};
    // The transformer turns either name, in upper or lower case, into its enum value, and refuses
    // other names. The default string is for the help only; the value itself stays the one in the
    // limits.
    app.add_option("--forwarded-header", limits.forwardedHeader,
                   "The one header in which the trusted proxies name the client")
        ->transform(CLI::CheckedTransformer(headers, CLI::ignore_case))
        ->default_str("x-forwarded-for");
    app.add_option("--max-connections", limits.connections,
                   "Of the whole service; by default the descriptor limit less a reserve")
        ->type_name("N");
    AddLimit(app, "--max-connections-per-address", limits.connectionsPerAddress, "Open connections of one address",
             "N");
    AddLimit(app, "--max-waiting-per-address", limits.waitingPerAddress,
             "Connections of one address in no room and no call", "N");
    AddLimit(app, "--max-rooms-per-address", limits.roomsPerAddress, "Live rooms that one address has made", "N");
    AddLimit(app, "--hello-deadline", deadlines.helloSeconds,
             "Seconds from connecting to the hello, or to a call's join", "SECONDS");
    AddLimit(app, "--join-deadline", deadlines.joinSeconds, "Seconds from connecting to joining the lobby or a room",
             "SECONDS");
    AddLimit(app, "--connects-per-second", limits.connectsPerSecond, "New connections of one address, steadily",
             "RATE");
    // This check is added to the one for positive numbers: 0.5 passes that one and is refused
    // here.
    AddLimit(app, "--connect-burst", limits.connectBurst, "New connections of one address at once; at least 1", "N")
        ->check(CLI::Range(1.0, std::numeric_limits<double>::max()));
    SendBudget& budget = limits.addressBudget;
    AddLimit(app, "--address-bytes-per-second", budget.bytesPerSecond,
             "What the connections of one address send together, steadily", "BYTES");
    AddLimit(app, "--address-burst-bytes", budget.burstBytes,
             "What the connections of one address send together at once", "BYTES");
    AddLimit(app, "--address-messages-per-second", budget.messagesPerSecond,
             "Messages of all the connections of one address, steadily", "RATE");
    AddLimit(app, "--address-burst-messages", budget.burstMessages,
             "Messages of all the connections of one address at once", "N");
}

int Serve(const ListenOptions& options, const std::string& appId) {
    RaiseDescriptorLimit();
    // Made before the server, which runs on a thread of its own, and destroyed after it, as locals
    // go in reverse order. This thread has nothing to do but wait.
    const StopSignals signals;
    const auto server = WebSocketServer::Start(options, MakeServices(appId, options.limits));
    if (!server) return Complain(kFailure, server.Failure().message);
    // The URL carries the port really taken, which matters when port 0 was asked for. Without the
    // flush, a program reading this line through a pipe could wait for it until the buffer fills.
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
    // Each of the two options needs the other, so later code has to look at the certificate alone
    // to know whether TLS is on.
    auto* certificate = app.add_option("--cert", options.certificateFile, "PEM certificate chain, for wss://");
    auto* key = app.add_option("--key", options.keyFile, "PEM private key of the certificate");
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
    Deadlines deadlines{};
    AddLimitOptions(app, options.limits, deadlines);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help or the version also arrives as a ParseError, with exit status 0. The
        // parser's various other codes become the one for wrong usage.
        return app.exit(error) == 0 ? 0 : kWrongUsage;
    }
    // Compares the final values, so giving just one of the options can fail against the default of
    // the other.
    if (deadlines.helloSeconds > deadlines.joinSeconds) {
        return Complain(kWrongUsage, "--hello-deadline: it is longer than --join-deadline");
    }
    options.limits.helloDeadline = Milliseconds(deadlines.helloSeconds);
    options.limits.joinDeadline = Milliseconds(deadlines.joinSeconds);

    const Result<HostAndPort> address = ParseHostAndPort(listen);
    if (!address) return Complain(kWrongUsage, "--listen: " + address.Failure().message);
    if (appId.empty()) return Complain(kWrongUsage, "--app-id: it is empty");
    if (options.certificateFile.empty() && !IsLoopbackHost(address->host)) {
        return Complain(kWrongUsage, "--listen: a host other than loopback needs --cert and --key");
    }
    // Only tests the spelling; Listen later stores the normalised form. Finding it here gives
    // status 2 and names the option, instead of a failed start.
    for (const std::string& proxy : options.limits.trustedProxies) {
        if (!ExactAddress(proxy)) return Complain(kWrongUsage, fmt::format("--trusted-proxy: {} is no address", proxy));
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
