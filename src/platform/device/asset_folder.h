#pragma once

#include <filesystem>

namespace orvale {

// Where the assets that ship with the application lie: "share/orvale/assets" beside the running program's "bin". The
// build tree has the same shape as an installation, and either may be moved as a whole.
std::filesystem::path AssetFolder();

}  // namespace orvale
