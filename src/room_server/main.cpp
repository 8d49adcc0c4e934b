#include <CLI/CLI.hpp>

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

int Serve(const ListenOptions& options, const std::string& appId) {
    RaiseDescriptorLimit();
    const StopSignals signals;
    const auto server = WebSocketServer::Start(options, MakeServices(appId));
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
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : kWrongUsage;
    }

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
