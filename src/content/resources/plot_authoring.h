#pragma once

#include <filesystem>

#include "engine/plot/plot_data.h"
#include "runtime/core/result.h"

// Enciphers plots that are loaded, for an author. Both block.
namespace orvale {

namespace AESEncryption {

// The batch of content/cipher/plot_cipher.h over the registry's plots. It reads their plain files from the plot folder
// under the selected scenario's name, without a category, and writes to "test" on the active storage.
Result<> Execute();

}  // namespace AESEncryption

// Writes "<plotId>.json" under a fresh key, which is recorded nowhere.
Result<> ConversionPlot(const Data::Plot& plot, const std::filesystem::path& folderPath);

}  // namespace orvale
