#pragma once

#include <filesystem>
#include <string>

#include "tools/cloud/location.h"
#include "tools/cloud/store.h"

namespace orvale::cloud {

// The choices in a device's configuration that are not the stand-in's own addresses and keys.
struct DeviceSetup {
    std::string environment = "prod";
    std::string role = "trainee";
    // Empty leaves it to the role.
    std::string transport;
    std::string edition = "standard";
    // Empty leaves it to the application; the QD edition and a LAN trainee's list need it.
    std::filesystem::path storageRoot;
    std::vector<std::filesystem::path> cards;
    // Without one, the rooms and the call signaling are left out.
    std::string roomUrl;
    std::string roomAppId = "orvale-demo";
    int lanPort = 7777;
    int discoveryPort = 47777;
    // Whose account file or scenario list the device gets.
    std::string account;
};

// A console's names its password file, which lies beside `configurationFile`.
std::string ConfigurationText(const Site& site, const Location& cloud, const DeviceSetup& setup,
                              const std::filesystem::path& configurationFile = {});

// Writes the configuration file and, into the device's storage, what it cannot fetch: the QD edition's account file,
// and for a trainee on the LAN the scenario list as it is now. A console gets the account's password in a file of
// its own beside the configuration, which only its owner may read.
Result<> SetUpDevice(const Site& site, const Store& store, const Location& cloud, const DeviceSetup& setup,
                     const std::filesystem::path& configurationFile);

}  // namespace orvale::cloud
