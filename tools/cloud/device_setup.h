#pragma once

#include <filesystem>
#include <string>

#include "platform/store/protected_storage.h"
#include "platform/store/xdg_folders.h"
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
    // The device's own state folder, where a console's password goes into the protected storage.
    std::filesystem::path stateFolder = StateFolder();
    ProtectedStorage::Backing secrets = ProtectedStorage::Backing::SecretServiceOrFile;
};

std::string ConfigurationText(const Site& site, const Location& cloud, const DeviceSetup& setup);

// Writes the configuration file and, into the device's storage, what it cannot fetch: the QD edition's account file,
// and for a trainee on the LAN the scenario list as it is now. A console gets the account's password in the protected
// storage of its state folder, where the headsets' LAN sign-in keeps theirs.
Result<> SetUpDevice(const Site& site, const Store& store, const Location& cloud, const DeviceSetup& setup,
                     const std::filesystem::path& configurationFile);

}  // namespace orvale::cloud
