#pragma once

#include <filesystem>
#include <vector>

namespace orvale {

// Makes the persistent services of the content store, the storages first. The settings, the key-value store, the
// endpoint table and the cipher must be in place.
void CreateContentServices(std::filesystem::path internalStorage, std::vector<std::filesystem::path> cards);

}  // namespace orvale
