// A scenario's resource list and a user's scenario list, as a source offers them, and what the device makes of them:
// which files are stale, where they go, and the sprites cut from their pictures. The first line says which it is,
// "resources" or "scenarios"; the rest is the list.
#include <cstdint>
#include <string_view>

#include "content/cloud/scenario_list.h"
#include "content/records/write_time.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_files.h"
#include "content/storage/scenario_folder.h"
#include "platform/store/files.h"
#include "tests/support/temporary_folder.h"

namespace orvale {
namespace {

// One folder for the whole run, so a later input's list.json takes the place of an earlier one.
const TemporaryFolder& Folder() {
    static const TemporaryFolder folder;
    return folder;
}

template <class Entry>
void Compare(std::vector<Entry>& offered, const JsonResource& held, const std::filesystem::path& scenario) {
    // The held list is a copy of the offered one, so entries meet their own equals here; the
    // second call compares with an empty list, as on a device that holds nothing.
    FindStale(offered, held, scenario, TimeRule::SameOrNewer);
    FindStale(offered, JsonResource{}, scenario, TimeRule::Same);
    for (Entry& entry : offered) {
        (void)ParseWriteTime(entry.LastWriteTime());
        SetTimeBack(entry, held);
        SetBack(entry, held);
    }
}

void Resources(std::string_view text) {
    Result<JsonResource> offered = ReadRecord<JsonResource>(text);
    if (!offered) return;
    // Copied before Compare gets the entries by non-const reference, so held keeps the list as it
    // was read.
    const JsonResource held = *offered;
    const std::filesystem::path scenario = Folder() / "scenario";
    offered->ForEachKind([&](auto& entries) { Compare(entries, held, scenario); });
    SetBackOutdatedMovies(offered->movies, held, scenario);
    for (const JsonMovie& movie : held.movies) (void)FileNameOfUrl(movie.movie_path);

    std::vector<Data::Plot> plots;
    for (const JsonPlot& entry : held.plots) plots.push_back({entry.plot_name});
    SortingPlot(plots, held);

    // One picture of 8 by 4 pixels serves all entries, and being const it comes to each of them
    // unchanged.
    const auto picture = std::make_shared<const Bitmap>(Bitmap::Blank(8, 4));
    for (const JsonSprite& entry : held.sprites) {
        (void)SettingTexture(entry, picture);
        (void)SettingWebGLTexture(entry, picture);
    }
    for (const JsonTexture& entry : held.textures) (void)MakeSphereTexture(entry, picture);
}

void Scenarios(std::string_view text) {
    const std::filesystem::path file = Folder() / "list.json";
    if (!WriteScenarioList(file, text, JsonBounds{})) return;
    // Read back from the file, so the paths below come from the list as it was kept, not from the
    // offered text. A list that cannot be read back counts as one without scenarios.
    const Result<JsonScenarioList> kept = ReadRecord<JsonScenarioList>(ReadTextFile(file).ValueOr(""));
    for (const JsonScenario& scenario : kept.ValueOr({}).scenarios) {
        (void)ScenarioCategory::CategoryPath(scenario);
        // Making the path can fail; only a path that was made is looked at.
        if (const Result<std::filesystem::path> folder = ScenarioFolder(scenario, Folder() / "download")) {
            IsScenarioFolder(*folder);
        }
    }
}

}  // namespace
}  // namespace orvale

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view kind = input.substr(0, input.find('\n'));
    // An input that is only a kind has no line break to skip, and substr throws past the end, so
    // the start stops at input.size(): 9 for "resources" alone, not 10.
    const std::string_view list = input.substr(std::min(input.size(), kind.size() + 1));
    if (kind == "resources") orvale::Resources(list);
    if (kind == "scenarios") orvale::Scenarios(list);
    return 0;
}
