/*
 * Publishes the sample scenarios to a cloud fixture and checks that they point at nothing absent.
 * A walk through the bucket tests each playlist it meets and, at each resource list, deciphers the
 * plots with the key file beside it and resolves the names in their commands. The lessons of the
 * first account are then matched against the published scenarios.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/device/asset_folder.h"
#include "platform/store/files.h"
#include "runtime/core/strings.h"
#include "tests/support/cloud_fixture.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// The engine passes over a name that it does not know, so a slip in a plot would go unnoticed.
void ExpectNamesResolve(const Json& plot, const JsonResource& list) {
    // One set serves all kinds, so a name passes if any resource, bundled model or process of the
    // plot bears it, whatever kind the command expects.
    std::set<std::string> known;
    list.ForEachKind([&](const auto& entries) {
        for (const auto& entry : entries) known.insert(fs::path(entry.FileName()).stem());
    });
    for (const fs::path& model : ListFiles(AssetFolder() / "models").ValueOr({})) known.insert(model.stem());
    for (const Json& process : plot["processes"]) known.insert(process["processId"]);

    const std::set<std::string> namingFirst = {"call", "next", "play_movie", "play_sound"};
    const std::set<std::string> namingKeys = {"name", "process_id", "texture"};
    for (const Json& process : plot["processes"]) {
        for (const Json& command : process["commands"]) {
            const std::vector<std::string> args = command["args"];
            for (std::size_t index = 0; index < args.size(); ++index) {
                // The first argument is judged by the kind of command, a later one by the argument
                // before it: in "x", "texture", "sky" the key "texture" makes "sky" a name.
                // Testing for index 0 first also keeps index - 1 from wrapping round.
                const bool isName =
                    index == 0 ? namingFirst.contains(command["kind"]) : namingKeys.contains(args[index - 1]);
                EXPECT_TRUE(!isName || known.contains(args[index])) << command;
            }
        }
    }
}

void ExpectPlaylistIsWhole(const fs::path& playlist) {
    // An unreadable playlist turns into the single line "missing", which then fails as a file that
    // is not there.
    for (const std::string& line : Split(ReadTextFile(playlist).ValueOr("missing"), "\n")) {
        if (line.empty() || line.starts_with('#')) continue;
        EXPECT_TRUE(FileExists(playlist.parent_path() / line)) << playlist << ": " << line;
    }
}

TEST(Samples, EveryScenarioHasWhatItNames) {
    CloudFixture cloud;
    cloud.PublishSamples();

    int plots = 0;
    for (const fs::path& file : ListFiles(cloud.Files().Bucket(), ListDepth::Recursive).ValueOr({})) {
        if (file.extension() == ".m3u8") ExpectPlaylistIsWhole(file);
        if (file.filename() != "resources.json") continue;

        const fs::path folder = file.parent_path();
        const auto list = *ReadRecord<JsonResource>(*ReadTextFile(file));
        const auto keys = *ReadRecord<PlotKey>(*ReadTextFile(folder / "PlotKey.json"));
        for (const JsonPlot& plot : list.plots) {
            const std::string text = *ReadTextFile(folder / JsonPlot::kFolder / plot.FileName());
            ExpectNamesResolve(*ParseJson(*keys.Decipher(plot.plot_name, text)), list);
            ++plots;
        }
    }
    // Without this count a bucket that holds no plots would pass.
    EXPECT_GT(plots, 0);

    // These two are named outright, so that their absence fails too; the walk above sees just what
    // exists.
    ExpectPlaylistIsWhole(cloud.Files().Bucket() / "Scenarios/video/compass/[movie]/compass_low/compass_low.m3u8");
    ExpectPlaylistIsWhole(cloud.Files().Bucket() / "Scenarios/video/panorama/[pano]/field/field.m3u8");
    const cloud::Site site = cloud.GetSite();
    for (const cloud::Pack& pack : site.accounts.at(0).packs) {
        for (const cloud::Lesson& lesson : pack.lessons) {
            // A lesson under construction may name scenarios that are not published.
            for (const std::string& id : lesson.contents)
                EXPECT_TRUE(lesson.underConstruction || cloud.Files().FindScenario(id)) << id;
        }
    }
}

}  // namespace
}  // namespace orvale
