#pragma once

#include <filesystem>
#include <string>

#include "app/configuration.h"
#include "platform/audio/audio_output.h"
#include "platform/store/protected_storage.h"
#include "platform/store/xdg_folders.h"

namespace orvale {

// All that one run of the application is told from outside.
struct Launch {
    Configuration configuration;
    // The address of a panorama stream, from the command line; usually empty.
    std::string stream;

    // The internal storage, unless the configuration names another.
    std::filesystem::path dataFolder = DataFolder();
    // For stored settings and protected storage.
    std::filesystem::path stateFolder = StateFolder();
    ProtectedStorage::Backing secrets = ProtectedStorage::Backing::SecretServiceOrFile;
    AudioDevice audio = AudioDevice::Speakers;

    const std::filesystem::path& StorageRoot() const {
        return configuration.storage.root.empty() ? dataFolder : configuration.storage.root;
    }
};

}  // namespace orvale
