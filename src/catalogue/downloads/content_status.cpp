/*
 * Judges a scenario by setting the source's resource list against the list and the files on the
 * device. CompareResources settles the cases where one list is missing, and Compare goes through
 * the kinds when both are there.
 */
#include "catalogue/downloads/content_status.h"

#include "content/resources/resource_comparison.h"
#include "content/resources/resource_manager.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

template <class Entry>
bool IsHeld(const Entry& offered, const JsonResource& held, const fs::path& folder) {
    return IsUpToDate(offered, held, folder, TimeRule::Same);
}

// A flat movie of the right name will do, whatever the device's list says of it.
bool IsHeld(const JsonMovie& offered, const JsonResource& held, const fs::path& folder) {
    const std::string flatName = fs::path(FileNameOfUrl(offered.movie_path2D)).stem().string() + ".mp4";
    return IsUpToDate(offered, held, folder, TimeRule::Same) ||
           (!held.movies.empty() && HoldsFile(folder, JsonMovie::kFolder, flatName));
}

ContentVerdict Compare(const JsonResource& offered, const JsonResource& held, const fs::path& folder) {
    ContentVerdict verdict{ContentStatus::compDL};
    // The result does not depend on the order of the kinds: movies give streamingOnlyDL only while
    // nothing else has differed, and any later difference raises it to updateDL. An empty kind
    // counts as held. Two differing kinds give 3 + 2 = 5 files.
    offered.ForEachKind([&]<class Entry>(const std::vector<Entry>& entries) {
        if (std::ranges::all_of(entries, [&](const Entry& entry) { return IsHeld(entry, held, folder); })) return;
        const bool onlyMovies = std::is_same_v<Entry, JsonMovie> && verdict.status == ContentStatus::compDL;
        verdict.status = onlyMovies ? ContentStatus::streamingOnlyDL : ContentStatus::updateDL;
        ++verdict.fileCount;
    });
    return verdict;
}

}  // namespace

ContentVerdict CompareResources(const fs::path& scenarioFolder, const std::optional<JsonResource>& offered,
                                const RecordBounds& bounds) {
    const auto held = ResourceManager::JsonGet<JsonResource>(scenarioFolder / ScenarioLayout::kResourceList, bounds);
    // A list that cannot be read counts as no download, so everything offered is to be fetched: 12
    // entries make 15 files.
    if (!held) return {ContentStatus::notDL, kFixedFileCount + (offered ? CountEntries(*offered) : 0)};
    if (!offered) return {ContentStatus::updateDL, kFixedFileCount + CountEntries(*held)};
    return Compare(*offered, *held, scenarioFolder);
}

}  // namespace orvale
