/*
 * Turns a device's choices and the site's data into a TOML configuration, and puts in place the
 * files and the password that go with it. ConfigurationText joins the top-level keys with the
 * tables that the helpers build, and writes nothing itself. SetUpDevice first runs the steps that
 * the edition, role and transport call for, stops at the first failure, and writes the
 * configuration last.
 */
#include "tools/cloud/device_setup.h"

#include "platform/store/files.h"

namespace orvale::cloud {
namespace {

// A JSON string, number or array of strings is also a TOML value.
std::string Entry(std::string_view key, const Json& value) {
    return fmt::format("{} = {}\n", key, DumpJson(value));
}

std::string EntryUnlessEmpty(std::string_view key, const std::string& value) {
    return value.empty() ? "" : Entry(key, value);
}

// An empty path stays empty, so that EntryUnlessEmpty can leave its entry out. Others become
// absolute and are tidied: "a/../b" seen from "/work" gives "/work/b".
std::string Absolute(const std::filesystem::path& path) {
    return path.empty() ? "" : std::filesystem::absolute(path).lexically_normal().string();
}

std::string StorageTable(const DeviceSetup& setup) {
    Json cards = Json::array();
    for (const std::filesystem::path& card : setup.cards) cards.push_back(Absolute(card));
    return "\n[storage]\n" + EntryUnlessEmpty("root", Absolute(setup.storageRoot)) + Entry("cards", cards);
}

std::string CloudTables(const Site& site, const Location& cloud, const std::string& environment) {
    std::string text = "\n[cipher]\n" + Entry("key", site.key) + Entry("iv", site.iv);
    text += "\n[probes]\n" + Entry("signin", cloud.ProbeUrl()) + Entry("watchdog", cloud.ProbeUrl());
    // The environment names the table, so "prod" gives [cloud.prod], in step with the top-level
    // environment key that ConfigurationText writes.
    text += fmt::format("\n[cloud.{}]\n", environment) + Entry("bucket", site.bucket);
    for (const auto& [entry, url] : cloud.Endpoints(site).urls) text += Entry(entry, url);
    return text;
}

std::string RoomTables(const DeviceSetup& setup) {
    if (setup.roomUrl.empty()) return "";
    // The call signaling is taken to sit beside the room, so the last part of the URL is swapped:
    // an ending of "/demo/room" becomes "/demo/call".
    const std::string signaling = setup.roomUrl.substr(0, setup.roomUrl.rfind('/')) + "/call";
    return "\n[room]\n" + Entry("url", setup.roomUrl) + Entry("app_id", setup.roomAppId) +  //
           "\n[call]\n" + Entry("signaling", signaling) + Entry("ice", Json::array());
}

// Where the headsets' LAN sign-in keeps its password, as the console does.
constexpr const char* kLanPasswordKey = "tsrk_onpre_pass";

std::string LanTable(const Location& cloud, const DeviceSetup& setup) {
    std::string text = "\n[lan]\n" + Entry("port", setup.lanPort) + Entry("discovery_port", setup.discoveryPort) +
                       Entry("discovery_address", "127.255.255.255") + Entry("content_port", cloud.port);
    // Only a controller's text names the account. Its password does not go into the text but
    // through StoreLanPassword.
    if (setup.role != "controller") return text;
    return text + Entry("account", setup.account);
}

// The on-premises account is the stand-in's, with the same password.
Result<> StoreLanPassword(const Site& site, const DeviceSetup& setup) {
    const Account* account = FindBy(site.accounts, &Account::name, setup.account);
    if (!account) return Fail("there is no account named \"{}\"", setup.account);
    // The site holds the password enciphered, while the protected storage is given the plain one.
    Result<std::string> password = site.Cipher().Decrypt(account->password);
    if (!password) return password.Failure();
    Result<> stored = ProtectedStorage(setup.stateFolder, setup.secrets).Set(kLanPasswordKey, *password);
    std::fill(password->begin(), password->end(), '\0');
    return stored;
}

Result<> WriteAccountFile(const Site& site, const DeviceSetup& setup) {
    const Account* account = FindBy(site.accounts, &Account::name, setup.account);
    if (!account) return Fail("there is no account named \"{}\"", setup.account);
    if (setup.storageRoot.empty()) return Error{"the QD edition's account file needs a storage root"};
    // The name is enciphered here; the password already is in the site's data and goes in
    // unchanged.
    const Json file = {{"accountName", site.Cipher().Encrypt(account->name)}, {"password", account->password}};
    return WriteFile(setup.storageRoot / "[AccountData]" / setup.environment / "account.json", DumpJson(file),
                     FileAccess::OwnerOnly);
}

// Copies the list's bytes under the file name that it has in the store. A list that cannot be read
// fails the set-up.
Result<> CopyScenarioList(const Store& store, const DeviceSetup& setup) {
    const Result<std::filesystem::path> list = store.ScenarioList(setup.account);
    if (!list) return list.Failure();
    const Result<Bytes> content = ReadFile(*list);
    if (!content) return content.Failure();
    return WriteFile(setup.storageRoot / "ScenarioList" / setup.environment / list->filename(), *content);
}

}  // namespace

std::string ConfigurationText(const Site& site, const Location& cloud, const DeviceSetup& setup) {
    // In TOML an entry belongs to the last table header before it, so the top-level keys must come
    // before StorageTable, which opens the first table.
    return fmt::format("# Written by orvale-cloud for the stand-in at {}\n", cloud.Address()) +
           Entry("environment", setup.environment) + Entry("role", setup.role) +
           EntryUnlessEmpty("transport", setup.transport) + Entry("edition", setup.edition) + StorageTable(setup) +
           CloudTables(site, cloud, setup.environment) + RoomTables(setup) + LanTable(cloud, setup);
}

Result<> SetUpDevice(const Site& site, const Store& store, const Location& cloud, const DeviceSetup& setup,
                     const std::filesystem::path& configurationFile) {
    if (setup.edition == "qd") {
        if (Result<> written = WriteAccountFile(site, setup); !written) return written;
    }
    // An empty transport does not count as "lan" here, and without a storage root the copy is
    // skipped rather than refused.
    if (setup.role == "trainee" && setup.transport == "lan" && !setup.storageRoot.empty()) {
        if (Result<> copied = CopyScenarioList(store, setup); !copied) return copied;
    }
    if (setup.role == "controller") {
        if (Result<> stored = StoreLanPassword(site, setup); !stored) return stored;
    }
    // Comes last, so that a failed step above leaves no new configuration behind. Access is the
    // owner's alone because the text holds the cipher key.
    return WriteFile(configurationFile, ConfigurationText(site, cloud, setup), FileAccess::OwnerOnly);
}

}  // namespace orvale::cloud
