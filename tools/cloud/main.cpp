#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/crypto/random.h"
#include "platform/device/debug_log.h"
#include "platform/device/stop_signals.h"
#include "platform/rooms/socket_url.h"
#include "runtime/core/version.h"
#include "tools/cloud/authoring/publisher.h"
#include "tools/cloud/device_setup.h"
#include "tools/cloud/samples/samples.h"
#include "tools/cloud/stand_in.h"

namespace orvale::cloud {
namespace {

constexpr int kFailure = 1;
constexpr int kWrongUsage = 2;

struct Options {
    std::filesystem::path folder;
    std::string listen = "127.0.0.1:0";
    std::string password;

    std::filesystem::path configurationFile;
    DeviceSetup device{.account = "demo"};

    Samples samples;
    std::vector<std::string> sampleIds;

    std::vector<int> failed;
    std::vector<int> cut;
    std::vector<std::pair<int, int>> delayed;
    std::string faultRoute;
};

void DeclareSiteOptions(CLI::App& app, Options& options) {
    app.add_option("--dir", options.folder, "The folder with the bucket, the accounts and the records")->required();
    app.add_option("--listen", options.listen, "Where to listen; port 0 takes a free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    app.add_option("--user", options.device.account, "The demo account, made when it is missing")
        ->capture_default_str();
    app.add_option("--password", options.password, "Its password; a new account gets a random one by default");
}

void DeclareDeviceOptions(CLI::App& app, Options& options) {
    DeviceSetup& device = options.device;
    const auto add = [&](const char* name, auto& value, const char* help) {
        return app.add_option(name, value, help)->group("A device's configuration")->capture_default_str();
    };
    add("--config", options.configurationFile, "Write a configuration file that points at the stand-in");
    add("--environment", device.environment, "")->check(CLI::IsMember({"prod", "dev"}));
    add("--role", device.role, "")->check(CLI::IsMember({"trainee", "controller"}));
    add("--transport", device.transport, "By default it follows the role")->check(CLI::IsMember({"room", "lan"}));
    add("--edition", device.edition, "qd also writes the account file")->check(CLI::IsMember({"standard", "qd"}));
    add("--storage", device.storageRoot, "The device's internal storage");
    add("--card", device.cards, "A folder that counts as a removable card");
    add("--room-url", device.roomUrl, "As ws://127.0.0.1:PORT/rooms; calls use /call beside it");
    add("--room-app-id", device.roomAppId, "The room service's application id");
    add("--lan-port", device.lanPort, "")->check(CLI::Range(1, 65535));
    add("--discovery-port", device.discoveryPort, "")->check(CLI::Range(1, 65535));
}

void DeclareFaultOptions(CLI::App& app, Options& options) {
    const auto add = [&](const char* name, auto& value, const char* type, const char* help) {
        app.add_option(name, value, help)->group("Faults (the probes are not counted)")->type_name(type);
    };
    add("--fail", options.failed, "N", "Answer the Nth request with status 500");
    add("--cut", options.cut, "N", "Break the connection halfway through the Nth reply");
    add("--delay", options.delayed, "N MS", "Hold the Nth request for MS milliseconds");
    add("--only", options.faultRoute, "ROUTE", "Count only the requests to this endpoint entry or route");
}

Result<Site> OpenSite(const Options& options) {
    Result<Site> site = Site::Open(options.folder);
    if (!site) return site;
    const std::string& user = options.device.account;
    if (!options.password.empty()) {
        site->Enrol(user, options.password);
    } else if (!FindBy(site->accounts, &Account::name, user)) {
        site->Enrol(user, RandomHex(4));
    }
    return site;
}

Result<> PublishSamples(Options options, Site site) {
    if (options.samples.cache.empty()) options.samples.cache = options.folder / "cache";
    const std::string& user = options.device.account;
    Result<> outcome = options.samples.Publish(Store(options.folder), user, options.sampleIds);
    if (outcome) outcome = options.samples.AddCourses(*FindBy(site.accounts, &Account::name, user));
    return outcome ? site.Save(options.folder) : outcome;
}

void InjectFaults(StandIn& standIn, const Options& options) {
    const auto inject = [&](Fault::Kind kind, int nth, int milliseconds = 0) {
        standIn.Inject(
            {.kind = kind, .nth = nth, .route = options.faultRoute, .delay = std::chrono::milliseconds(milliseconds)});
    };
    for (const int nth : options.failed) inject(Fault::Kind::Answer, nth);
    for (const int nth : options.cut) inject(Fault::Kind::Cut, nth);
    for (const auto& [nth, milliseconds] : options.delayed) inject(Fault::Kind::Delay, nth, milliseconds);
}

void Announce(const StandIn& standIn, const Site& site, const std::string& user) {
    const std::string password =
        site.Cipher().Decrypt(FindBy(site.accounts, &Account::name, user)->password).ValueOr("");
    fmt::print("listening on {}\nuser: {}\npassword: {}\n", standIn.Address(), user, password);
    std::fflush(stdout);
}

Result<> Serve(const Options& options, const Site& site, const Location& location) {
    const StopSignals signals;
    StandIn standIn(options.folder, site);
    InjectFaults(standIn, options);

    Result<> outcome = site.Save(options.folder);
    if (outcome) outcome = ListForUser(standIn.Files(), options.device.account, {});
    if (outcome) outcome = standIn.Open(location, Connections::KeepAlive);
    if (outcome && !options.configurationFile.empty()) {
        outcome = SetUpDevice(site, standIn.Files(), standIn.Where(), options.device, options.configurationFile);
    }
    if (!outcome) return outcome;

    Announce(standIn, site, options.device.account);
    signals.Wait();
    return {};
}

int Complain(int status, std::string_view message) {
    fmt::print(stderr, "orvale-cloud: {}\n", message);
    return status;
}

int Run(int argc, char** argv) {
    Options options;
    CLI::App app(
        "A stand-in for Orvale's cloud gateway, bucket and LAN content server. Without a subcommand it serves.",
        "orvale-cloud");
    app.set_version_flag("--version", fmt::format("orvale-cloud {}", Version()));
    app.fallthrough()->require_subcommand(0, 1);
    DeclareSiteOptions(app, options);
    DeclareDeviceOptions(app, options);
    DeclareFaultOptions(app, options);

    CLI::App& samples = *app.add_subcommand("samples", "Generate the sample content and publish it into the folder");
    samples.add_option("--source", options.samples.folder, "The samples' sources")->capture_default_str();
    samples.add_option("--cache", options.samples.cache, "Keeps generated media; by default in the folder");
    samples.add_option("ids", options.sampleIds, "Only these scenarios");
    CLI::App& device = *app.add_subcommand("device", "Only write --config, for the stand-in that runs at --listen");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : kWrongUsage;
    }

    const Result<HostAndPort> address = ParseHostAndPort(options.listen);
    if (!address) return Complain(kWrongUsage, "--listen: " + address.Failure().message);
    if (device && address->port == 0) return Complain(kWrongUsage, "--listen: name the running stand-in's port");
    if (device && options.configurationFile.empty()) return Complain(kWrongUsage, "--config is required");
    if (options.device.edition == "qd" && options.device.storageRoot.empty()) {
        return Complain(kWrongUsage, "--storage is required for the QD edition's account file");
    }

    const DebugLog log;
    const Result<Site> site = device ? Site::Open(options.folder) : OpenSite(options);
    if (!site) return Complain(kFailure, site.Failure().message);
    const Location location{address->host, address->port};
    const Result<> outcome =
        samples  ? PublishSamples(options, *site)
        : device ? SetUpDevice(*site, Store(options.folder), location, options.device, options.configurationFile)
                 : Serve(options, *site, location);
    return outcome ? 0 : Complain(kFailure, outcome.Failure().message);
}

}  // namespace
}  // namespace orvale::cloud

int main(int argc, char** argv) {
    return orvale::cloud::Run(argc, argv);
}
