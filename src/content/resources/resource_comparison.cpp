/*
 * Compares a list of offered entries with what a scenario's folder holds, to tell which entries
 * are up to date. SurveyFolder gives the held list, SameEntry pairs entries by what identifies
 * them, and TimeSuffices judges their times. HoldsFile looks at the disk itself, as a list may
 * name files that are not there.
 */
#include "content/resources/resource_comparison.h"

#include "content/resources/resource_manager.h"
#include "platform/store/atomic_file.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/strings.h"

namespace orvale {

int CountEntries(const JsonResource& resource) {
    std::size_t count = 0;
    resource.ForEachKind([&](const auto& entries) { count += entries.size(); });
    return static_cast<int>(count);
}

// The SameEntry overloads leave out the write time, which TimeSuffices judges apart.
bool SameEntry(const JsonPlot& a, const JsonPlot& b) {
    return a.plot_name == b.plot_name;
}

// A changed sprite_setting alone does not make it another sprite.
bool SameEntry(const JsonSprite& a, const JsonSprite& b) {
    return a.sprite_name == b.sprite_name && a.sprite_kind == b.sprite_kind;
}

bool SameEntry(const JsonTexture& a, const JsonTexture& b) {
    return a.texture_name == b.texture_name && a.texture_filterMode == b.texture_filterMode &&
           a.texture_height == b.texture_height && a.texture_width == b.texture_width;
}

bool SameEntry(const JsonSound& a, const JsonSound& b) {
    return a.sound_name == b.sound_name && a.sound_kind == b.sound_kind && a.sound_id == b.sound_id;
}

bool SameEntry(const JsonMovie& a, const JsonMovie& b) {
    return a.movie_name == b.movie_name && a.movie_id == b.movie_id && a.movie_path == b.movie_path;
}

// A playlist is stored under the name of a movie file: "intro.m3u8" becomes "intro.mp4".
std::string StoredName(const JsonMovie& movie) {
    const bool ownUrl = movie.url_2d == DownloadURL::Other;
    return ReplaceAll(ownUrl ? FileNameOfUrl(movie.movie_path2D) : movie.movie_name, ".m3u8", ".mp4");
}

std::string FileNameOfUrl(std::string_view url) {
    // The query goes first, since it may hold slashes of its own: "a/intro.m3u8?k=b/c" gives
    // "intro.m3u8". Without a '?', find returns npos and the whole text stays.
    const std::string_view path = url.substr(0, url.find('?'));
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    return std::string(path.substr(path.rfind('/') + 1));
}

bool HoldsFile(const std::filesystem::path& scenarioFolder, std::string_view kindFolder, std::string_view name) {
    const Result<std::filesystem::path> file = SafePath(scenarioFolder / kindFolder, name);
    return file && FileExists(*file);
}

bool TimeSuffices(const std::string& held, const std::string& offered, TimeRule rule) {
    // Equal texts suffice under either rule, even when they are no valid times, but two
    // kNeverWritten marks do not.
    if (held == offered) return held != kNeverWritten;
    const auto heldTime = ParseWriteTime(held);
    const auto offeredTime = ParseWriteTime(offered);
    // A time that cannot be parsed, on either side, never counts as newer.
    return rule == TimeRule::SameOrNewer && heldTime && offeredTime && *heldTime > *offeredTime;
}

void SetBackOutdatedMovies(std::vector<JsonMovie>& offered, const JsonResource& held,
                           const std::filesystem::path& scenarioFolder) {
    for (const std::size_t index : FindStale(offered, held, scenarioFolder, TimeRule::SameOrNewer)) {
        // An entry without its file is left as it is.
        if (HoldsFile(scenarioFolder, offered[index])) SetTimeBack(offered[index], held);
    }
}

JsonResource SurveyFolder(const std::filesystem::path& scenarioFolder, const std::string& recordName,
                          const RecordBounds& bounds) {
    // Leftovers of broken writes are cleared in the scenario's folder and in each kind's folder
    // before anything is surveyed.
    AtomicFile::RemoveAbandoned(scenarioFolder);
    for (const std::string_view kind : ScenarioLayout::kKindFolders) AtomicFile::RemoveAbandoned(scenarioFolder / kind);

    // Without the named record the folder counts as holding nothing, even if a resource list lies
    // there.
    if (!FileExists(scenarioFolder / recordName)) return {};
    JsonResource held =
        ResourceManager::JsonGet<JsonResource>(scenarioFolder / ScenarioLayout::kResourceList, bounds).ValueOr({});
    // Plots are kept enciphered, so without the key file they count as not held; the other kinds
    // are unaffected.
    if (!FileExists(scenarioFolder / ScenarioLayout::kPlotKeys)) held.plots.clear();
    return held;
}

}  // namespace orvale
