/*
 * Enciphers plots of the registry in two ways. Execute takes only the ids from the registry and
 * hands the batch a folder of plain files to read, while ConversionPlot enciphers the plot as it
 * is in memory.
 */
#include "content/resources/plot_authoring.h"

#include "content/cipher/plot_cipher.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"

namespace orvale {

Result<> AESEncryption::Execute() {
    const Result<std::filesystem::path> folder =
        SafePath(PathCaller::GetScenarioDownloadPath(), ResourceManager::Get().ScenarioId());
    // The scenario id becomes part of a path, so one that SafePath refuses ends the run before
    // anything is written.
    if (!folder) return folder.Failure();

    std::vector<std::string> plotIds;
    for (const Data::Plot& plot : InnerResourceManager::Instance().Plots()) plotIds.push_back(plot.plotId);
    return Execute(*folder / ScenarioLayout::kPlots, plotIds, PathCaller::BasePath() / "test");
}

Result<> ConversionPlot(const Data::Plot& plot, const std::filesystem::path& folderPath) {
    const Result<std::filesystem::path> file = SafePath(folderPath, plot.plotId + ".json");
    // Only the enciphered text is taken from the result.
    return file ? WriteFile(*file, AESEncryption::Encrypt(WriteRecord(plot)).text) : file.Failure();
}

}  // namespace orvale
