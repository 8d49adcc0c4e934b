#pragma once

#include <filesystem>
#include <string>

#include "platform/lan/lan_discovery.h"
#include "platform/store/files.h"
#include "tests/e2e/driven_device.h"
#include "tests/support/cloud_fixture.h"
#include "tests/support/free_port.h"
#include "tests/support/required.h"

namespace orvale {

// A console, trainees and strangers that meet on the LAN's ports of loopback. Each role has folders of its own.
class LanDevices {
public:
    // A device's files and folders are named after it, by default after its role.
    std::filesystem::path Configure(const std::string& role, std::string name = "") const {
        if (name.empty()) name = role;
        const std::filesystem::path file = folder / (name + ".toml");
        cloud.SetUpDevice(file, {.role = role,
                                 .transport = "lan",
                                 .storageRoot = folder / name,
                                 .lanPort = lanPort,
                                 .discoveryPort = discoveryPort,
                                 .stateFolder = folder / (name + "-state") / "orvale",
                                 .secrets = ProtectedStorage::Backing::File});
        EXPECT_TRUE(WriteFile(file, Required(ReadTextFile(file)) + "discovery_interval = 50\n"));
        return file;
    }

    // The device's own state folder, where the set-up left a console's password.
    ChildProcess::Environment Folders(const std::string& role) const {
        return {{"XDG_STATE_HOME", (folder / (role + "-state")).string()}};
    }

    // That device's daily text log, empty while there is none.
    std::string TextLog(const std::string& role) const {
        std::string text;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / role)) {
            if (entry.path().extension() == ".txt") text += ReadTextFile(entry.path()).ValueOr("");
        }
        return text;
    }

    bool TextLogHas(const std::string& role, std::string_view piece) const {
        return TextLog(role).find(piece) != std::string::npos;
    }

    // How the devices announce the console.
    DiscoverySettings Discovery() const {
        return {.port = discoveryPort, .address = "127.255.255.255", .interval = std::chrono::milliseconds(50)};
    }

    static std::string SignIn(std::string_view password) {
        return fmt::format("type userId {}\ntype password {}\ntype deviceId seat-1\nclick signinButton",
                           CloudFixture::kUser, password);
    }

    const TemporaryFolder folder;
    const CloudFixture cloud;
    const std::uint16_t lanPort = FreeUdpPort();
    const std::uint16_t discoveryPort = FreeUdpPort();
};

}  // namespace orvale
