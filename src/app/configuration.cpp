/*
 * Turns a TOML file into a Configuration. LoadConfiguration reads the text and finds the folder
 * for relative paths; ParseConfiguration passes one TomlReader through the Read functions, which
 * fill in the sections. They return no errors themselves: the outcome is asked of the reader once,
 * by Finish at the end. Their order matters, because the role and transport from ReadChoices
 * decide which keys the later ones require.
 */
#include "app/configuration.h"

#include <arpa/inet.h>

#include <algorithm>

#include "app/toml_reader.h"
#include "platform/http/url.h"
#include "platform/rooms/socket_url.h"
#include "platform/store/files.h"
#include "platform/store/xdg_folders.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

// Turns a yes or no into the result that the reader expects of a check: empty when good, otherwise
// the complaint.
Result<> Unless(bool good, const char* complaint) {
    return good ? Result<>() : Error{complaint};
}

// The size counts bytes, so the ASCII test is what makes 16 bytes mean 16 characters; eight
// two-byte letters would otherwise pass. The lambda takes an unsigned char because a plain char
// may be signed, and a byte from 0x80 up would then be negative and count as below 0x80.
Result<> CheckCipherText(const std::string& text) {
    const bool ascii = std::ranges::all_of(text, [](unsigned char each) { return each < 0x80; });
    return Unless(ascii && text.size() == 16, "must have 16 ASCII characters");
}

Result<> CheckWebUrl(const std::string& url) {
    return Unless(static_cast<bool>(TransportUrl(url)), "must be an http or https URL");
}

// Passwords and tokens go to these, so they must not cross a network in the clear.
Result<> CheckEndpointUrl(const std::string& url) {
    constexpr std::string_view kPlain = "http://";
    // Ends here with the complaint for a URL that is neither http nor https, and with success for
    // https. What goes on is plain http.
    if (Result<> web = CheckWebUrl(url); !web || ToLowerAscii(url).starts_with("https://")) return web;
    const std::string authority = url.substr(kPlain.size(), url.find_first_of("/?#", kPlain.size()) - kPlain.size());
    const Result<HostAndPort> address = ParseHostAndPort(authority, 80);
    return Unless(address && IsLoopbackHost(address->host), "must be https; plain http is for loopback only");
}

Result<> CheckSocketUrl(const std::string& url) {
    return Unless(static_cast<bool>(ParseSocketUrl(url)), "must be a wss URL; plain ws is for loopback only");
}

// inet_pton returns 1 only for four decimal parts, so 192.168.1 is refused, and so is a host name.
Result<> CheckIpv4Address(const std::string& text) {
    in_addr address{};
    return Unless(inet_pton(AF_INET, text.c_str(), &address) == 1, "must be an IPv4 address");
}

void ReadChoices(TomlReader& file, Configuration& configuration) {
    file.ReadChoice("environment", configuration.environment, {"prod", "dev"});
    file.ReadChoice("role", configuration.role, {"trainee", "controller"});
    // A controller starts out with LAN, but the file can still choose otherwise. This has to stand
    // between the two reads: it needs the role, and after the transport is read it would overwrite
    // the file's choice.
    if (configuration.role == Configuration::Role::Controller) configuration.transport = Configuration::Transport::Lan;
    file.ReadChoice("transport", configuration.transport, {"room", "lan"});
    file.ReadChoice("edition", configuration.edition, {"standard", "qd"});
    file.Read("notice", configuration.notice);
    file.Read("debug_keyword", configuration.debugKeyword);
    file.Read("diagnostics", configuration.diagnostics);
}

void ReadStorage(TomlReader& file, const std::filesystem::path& folder, Configuration::Storage& storage) {
    std::string root;
    std::vector<std::string> cards;
    file.Read("storage.root", root);
    file.Read("storage.cards", cards);
    // The upper bound is 2047, the most mebibytes whose number of bytes still fits an int: 2047 <<
    // 20 is 2146435072.
    file.Read("storage.text_log_mib", storage.textLogMib, 1, std::numeric_limits<int>::max() >> 20);
    // Relative paths start from the configuration's folder: with /etc/orvale, "data" becomes
    // /etc/orvale/data. An absolute path replaces the folder altogether, as operator/ does.
    // Without an entry the root keeps its default.
    if (!root.empty()) storage.root = folder / root;
    for (const std::string& card : cards) storage.cards.push_back(folder / card);
}

// If no cipher can be made from the pair, a default one is returned and reading goes on. Whether
// the keys were there and well formed is for Finish to tell, so the result mustn't be used before
// that.
PayloadCipher ReadCipher(TomlReader& file) {
    std::string key;
    std::string iv;
    file.Require("cipher.key");
    file.Read("cipher.key", key, CheckCipherText);
    file.Require("cipher.iv");
    file.Read("cipher.iv", iv, CheckCipherText);
    return PayloadCipher::Create(key, iv).ValueOr({});
}

// `table` is the prefix of the keys, such as cloud.dev. An endpoint without a URL gets no entry in
// the map, so whoever looks one up must expect it to be absent.
CloudEndpoints ReadEndpoints(TomlReader& file, const std::string& table) {
    CloudEndpoints endpoints;
    file.Read(table + ".bucket", endpoints.bucket);
    for (const std::string_view entry : kEndpointEntries) {
        std::string url;
        file.Read(fmt::format("{}.{}", table, entry), url, CheckEndpointUrl);
        if (!url.empty()) endpoints.urls.emplace(entry, url);
    }
    return endpoints;
}

void ReadCloud(TomlReader& file, Configuration& configuration) {
    // A LAN classroom can do without the internet.
    const bool needsCloud = configuration.transport == Configuration::Transport::Room;
    // Only a trainee on the room transport must name the probes. They are still read for the
    // others, so a URL that is given is checked in any case.
    if (needsCloud && configuration.role == Configuration::Role::Trainee) {
        file.Require("probes.signin");
        file.Require("probes.watchdog");
    }
    // Probes take the looser check, which allows plain http to any host, unlike the endpoints.
    file.Read("probes.signin", configuration.probes.signin, CheckWebUrl);
    file.Read("probes.watchdog", configuration.probes.watchdog, CheckWebUrl);
    const bool development = configuration.environment == Configuration::Environment::Dev;
    if (needsCloud) file.Require(development ? "cloud.dev.bucket" : "cloud.prod.bucket");
    // Both tables are read whatever the environment, so a bad URL in the one not in use counts
    // too. Only the bucket of the chosen environment is required.
    configuration.cloud = {.DEV = ReadEndpoints(file, "cloud.dev"), .PROD = ReadEndpoints(file, "cloud.prod")};
}

void ReadDiscovery(TomlReader& file, DiscoverySettings& discovery) {
    // The reader works with int, while the fallbacks come as int or as a duration's count, hence
    // the generic parameter and the cast. Only the lower bound differs: 0 for the numbers, 1 for
    // the interval, which can't be zero.
    const auto readNumber = [&](const char* key, auto fallback, int least) {
        int number = static_cast<int>(fallback);
        file.Read(key, number, least, std::numeric_limits<int>::max());
        return number;
    };
    file.ReadPort("lan.discovery_port", discovery.port);
    file.Read("lan.discovery_address", discovery.address, CheckIpv4Address);
    discovery.key = readNumber("lan.discovery_key", discovery.key, 0);
    discovery.version = readNumber("lan.discovery_version", discovery.version, 0);
    discovery.subVersion = readNumber("lan.discovery_sub_version", discovery.subVersion, 0);
    discovery.interval = std::chrono::milliseconds(readNumber("lan.discovery_interval", discovery.interval.count(), 1));
    file.Read("lan.discovery_payload", discovery.payload);
}

void ReadAdmission(TomlReader& file, LanAdmission& admission) {
    constexpr int kMostSlots = 1024;
    constexpr int kLongestHandshake = 60'000;
    file.Read("lan.unproven_slots", admission.unprovenSlots, 1, kMostSlots);
    // The slots are read first because they are the bound here: with 8 in all, one address may
    // hold from 1 to 8.
    file.Read("lan.unproven_per_address", admission.unprovenPerAddress, 1, admission.unprovenSlots);
    int limit = static_cast<int>(admission.handshakeLimit.count());
    file.Read("lan.handshake_limit", limit, 1, kLongestHandshake);
    admission.handshakeLimit = std::chrono::milliseconds(limit);
    const auto readMilliseconds = [&](const char* key, std::chrono::milliseconds& value, int least, int most) {
        int number = static_cast<int>(value.count());
        file.Read(key, number, least, most);
        value = std::chrono::milliseconds(number);
    };
    constexpr int kLongestCooling = 3'600'000;
    file.Read("lan.failed_proofs_per_address", admission.failedProofsPerAddress, 1, kMostSlots);
    readMilliseconds("lan.first_cooling", admission.firstCooling, 0, kLongestCooling);
    // The first cooling is the least value for the longest, so it must be read before. With a
    // first cooling of 5000, the longest may lie between 5000 and 3600000 milliseconds, which is
    // an hour.
    readMilliseconds("lan.longest_cooling", admission.longestCooling, static_cast<int>(admission.firstCooling.count()),
                     kLongestCooling);
    file.Read("lan.failed_proofs_per_minute", admission.failedProofsPerMinute, 1, 100'000);
}

void ReadLanAccount(TomlReader& file, Configuration::Lan& lan) {
    file.Read("lan.account", lan.account);
}

void ReadCall(TomlReader& file, Configuration::Call& call) {
    constexpr std::size_t kMostIceServers = 2;
    file.Read("call.signaling", call.signaling, CheckSocketUrl);
    file.Read("call.ice", call.ice, kMostIceServers);
    file.Read("call.ice_user", call.iceUser);
    file.Read("call.ice_credential", call.iceCredential);
    file.Read("call.classroom", call.classroom);
    file.ReadChoice("call.microphone", call.devices.microphone, {"default", "tone", "silence"});
    file.ReadChoice("call.speaker", call.devices.speaker, {"default", "tap", "none"});
    file.ReadChoice("call.processing", call.devices.processing, {"voice", "none"});
}

void ReadClassroom(TomlReader& file, Configuration& configuration) {
    // Having a room table is optional even on the room transport, but one that exists must be
    // complete. On a LAN neither key is required.
    if (file.Has("room") && configuration.transport == Configuration::Transport::Room) {
        file.Require("room.url");
        file.Require("room.app_id");
    }
    file.Read("room.url", configuration.room.url, CheckSocketUrl);
    file.Read("room.app_id", configuration.room.appId);
    ReadCall(file, configuration.call);
    file.ReadPort("lan.port", configuration.lan.port);
    ReadDiscovery(file, configuration.lan.discovery);
    ReadAdmission(file, configuration.lan.admission);
    file.ReadPort("lan.content_port", configuration.lan.contentPort);
    ReadLanAccount(file, configuration.lan);
    file.Read("package", configuration.package);
    file.Read("applications", configuration.applications);
}

void ReadTransfers(TomlReader& file, Configuration::Transfers& transfers) {
    // A connection that is silent for a whole period fails, so a period of at most a minute keeps silence below that.
    constexpr int kLongestPeriod = 60;
    constexpr int kMostFetches = 64;
    constexpr int kLongestGrace = 3600;
    constexpr int kLongestCancelWait = 600;
    // The settings hold unsigned numbers and durations, so each goes through an int and back. The
    // least value of 1 keeps the casts below from meeting a negative number, and a rate or period
    // from being zero.
    int floor = static_cast<int>(transfers.floor.bytesPerSecond);
    int period = static_cast<int>(transfers.floor.period.count());
    int honest = static_cast<int>(transfers.floor.honestBytesPerSecond);
    int grace = static_cast<int>(transfers.floor.grace.count());
    file.Read("transfers.floor", floor, 1, std::numeric_limits<int>::max());
    file.Read("transfers.floor_seconds", period, 1, kLongestPeriod);
    file.Read("transfers.honest_rate", honest, 1, std::numeric_limits<int>::max());
    file.Read("transfers.deadline_grace", grace, 1, kLongestGrace);
    file.Read("transfers.status_fetches", transfers.statusFetches, 1, kMostFetches);
    file.Read("transfers.cancel_after", transfers.cancelAfterSeconds, 1, kLongestCancelWait);
    transfers.floor = {.bytesPerSecond = static_cast<std::uint32_t>(floor),
                       .period = std::chrono::seconds(period),
                       .honestBytesPerSecond = static_cast<std::uint32_t>(honest),
                       .grace = std::chrono::seconds(grace)};
}

// Sizes are read as whole numbers: mebibytes where the key says so, bytes otherwise.
void ReadLimits(TomlReader& file, RecordLimits& limits) {
    constexpr int kLeastText = 256;
    constexpr int kMostMib = 1024;
    // `shift` converts units: with 20, 5242880 bytes are offered as 5, and an 8 in the file is
    // stored as 8388608. The value is written back even if the file doesn't name the key, so a
    // default for a mebibyte key must be a whole number of them; one and a half would become one.
    const auto read = [&](const char* key, std::size_t& value, int least, int most, int shift = 0) {
        int number = static_cast<int>(value >> shift);
        file.Read(key, number, least, most);
        value = static_cast<std::size_t>(number) << shift;
    };
    read("limits.records", limits.records.longestList, 1, std::numeric_limits<int>::max());
    read("limits.text", limits.records.longestText, kLeastText, std::numeric_limits<int>::max() / 4);
    read("limits.record_memory", limits.records.memory, 1, kMostMib, 20);
    read("limits.plot_text", limits.plotText, kLeastText, std::numeric_limits<int>::max() / 4);
    read("limits.plot_file", limits.plotFile, 1, kMostMib, 20);
    read("limits.markers", limits.markers, 1, std::numeric_limits<int>::max());
    read("limits.scenario_list", limits.scenarioListBytes, 1, kMostMib, 20);
    read("limits.resource_list", limits.resourceListBytes, 1, kMostMib, 20);
    read("limits.scenario_record", limits.scenarioRecordBytes, 1, kMostMib, 20);
}

}  // namespace

std::filesystem::path DefaultConfigurationFile() {
    return ConfigFolder() / "config.toml";
}

// Files beyond 1 MiB (1048576 bytes) are not accepted. The path is made absolute before its parent
// is taken, since the parent of a bare "config.toml" would be empty. Errors from parsing get the
// file's name in front.
Result<Configuration> LoadConfiguration(const std::filesystem::path& file) {
    constexpr std::size_t kLargestFile = 1 << 20;
    const Result<std::string> text = ReadTextFile(file, kLargestFile);
    if (!text) return Fail("no configuration (see --config): {}", text.Failure().message);
    Result<Configuration> configuration = ParseConfiguration(*text, std::filesystem::absolute(file).parent_path());
    if (!configuration) return Fail("{}: {}", file.string(), configuration.Failure().message);
    return configuration;
}

Result<Configuration> ParseConfiguration(std::string_view text, const std::filesystem::path& folder) {
    const Result<std::unique_ptr<TomlReader>> parsed = TomlReader::Parse(text);
    if (!parsed) return parsed.Failure();
    // The reader belongs to `parsed`, which must stay in scope for as long as this reference is
    // used.
    TomlReader& file = **parsed;

    Configuration configuration;
    ReadChoices(file, configuration);
    ReadStorage(file, folder, configuration.storage);
    configuration.cipher = ReadCipher(file);
    ReadCloud(file, configuration);
    ReadClassroom(file, configuration);
    // In mebibytes, and at least 64.
    file.Read("memory.pictures", configuration.memory.picturesMib, 64, std::numeric_limits<int>::max());
    ReadTransfers(file, configuration.transfers);
    ReadLimits(file, configuration.limits);
    // Has to come after the last read. If it fails, the partly filled configuration is dropped, so
    // a caller gets either a complete one or the complaint.
    if (const Result<> finished = file.Finish(); !finished) return finished.Failure();
    return configuration;
}

}  // namespace orvale
