#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/cipher/payload_cipher.h"
#include "content/cloud/endpoints.h"
#include "content/records/record_limits.h"
#include "platform/call/call_settings.h"
#include "platform/crypto/account_key.h"
#include "platform/decode_budget.h"
#include "platform/http/http_messages.h"
#include "platform/lan/lan_admission.h"
#include "platform/lan/lan_discovery.h"
#include "runtime/core/result.h"

namespace orvale {

// The configuration file, reached as Service<Configuration>(). A further key is a field here, with its default, and a
// line in configuration.cpp.
struct Configuration {
    enum class Environment { Prod, Dev };
    enum class Role { Trainee, Controller };
    enum class Transport { Room, Lan };
    enum class Edition { Standard, Qd };

    struct Storage {
        // Empty for the XDG data folder.
        std::filesystem::path root;
        std::vector<std::filesystem::path> cards;
        // What the text log may grow by in a day.
        int textLogMib = 64;
    };
    struct Probes {
        std::string signin;
        std::string watchdog;
    };
    // Both are empty on a device that joins no rooms.
    struct Room {
        std::string url;
        std::string appId;
    };
    struct Call {
        // Empty on a device that takes no calls.
        std::string signaling;
        // At most two; the user name and the credential are for the first.
        std::vector<std::string> ice;
        std::string iceUser;
        std::string iceCredential;
        // Keeps apart the calls of LAN classrooms that share a signaling server.
        std::string classroom = "lan";
        CallDevices devices;
    };
    struct Memory {
        // What the decoded content may take together: the pixels of the scenario's pictures, the theme's and those of
        // the lessons held ready, the samples of their sounds, and the files and decoders' buffers while decoding.
        int picturesMib = static_cast<int>(DecodeBudget::kDefaultBytes >> 20);
    };
    struct Lan {
        std::uint16_t port = 7777;
        DiscoverySettings discovery;
        LanAdmission admission;
        std::uint16_t contentPort = 80;
        // The console's on-premises account, whose password lies in the protected storage: the key derived from the
        // two is what the headsets that sign in to the same account prove at their connect.
        std::string account;
    };
    struct Transfers {
        TransferFloor floor;
        // Resource lists that the status check asks for at once.
        int statusFetches = 32;
        // How long a download that someone waits for runs before its screen offers to cancel it.
        int cancelAfterSeconds = 30;
    };

    Environment environment = Environment::Prod;
    Role role = Role::Trainee;
    Transport transport = Transport::Room;
    Edition edition = Edition::Standard;
    // The line above the version at the foot of the panels, such as a rights notice.
    std::string notice = "Orvale";
    // Typed into the sign-in form's account field, it toggles debug mode.
    std::string debugKeyword = "qxvlen";
    // Shows the temperature, memory and log overlays while a scenario plays.
    bool diagnostics = false;
    Storage storage;
    PayloadCipher cipher;
    Probes probes;
    URL cloud;
    Room room;
    Call call;
    Lan lan;
    Memory memory;
    Transfers transfers;
    RecordLimits limits;
    // What the trainer's messages call this application.
    std::string package = "orvale";
    // By package identifier, the command lines of the applications that a trainer may open in its place.
    std::map<std::string, std::vector<std::string>> applications;
};

std::filesystem::path DefaultConfigurationFile();

// A failure is one line that names the key, and never its value. Relative paths count from the file's folder.
Result<Configuration> LoadConfiguration(const std::filesystem::path& file);
Result<Configuration> ParseConfiguration(std::string_view text, const std::filesystem::path& folder = {});

}  // namespace orvale
