#pragma once

#include <filesystem>
#include <string>

namespace orvale {

// A script that lies beside the tests.
inline std::string DriveScript(const std::string& name) {
    return std::filesystem::path(ORVALE_DRIVE_SCRIPTS) / name;
}

}  // namespace orvale
