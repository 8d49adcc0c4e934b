/*
 * Writes a scenario from its author's source into the store, and lists scenarios for a user.
 * Publish finds the scenario's folder and hands it to a Publication, which writes plots, media and
 * records there and keeps the first failure. Descriptions of the written files gather in a
 * resource list, which is written after them, and the markers follow if nothing failed.
 * ListForUser works apart from this and merges records into the user's list.
 */
#include "tools/cloud/authoring/publisher.h"

#include "content/records/resource_authoring.h"
#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"

namespace orvale::cloud {
namespace {

namespace fs = std::filesystem;

template <class Record>
Record ReadOrEmpty(const fs::path& file) {
    // A file that is missing or does not parse gives an empty record, so a first publication takes
    // the same path as a later one.
    return ReadRecord<Record>(ReadTextFile(file).ValueOr("")).ValueOr({});
}

// Writes into one scenario's folder, and remembers the first failure.
class Publication {
public:
    explicit Publication(fs::path folder) : folder(std::move(folder)) {}

    const Result<>& Outcome() const { return outcome; }

    // A name that SafePath refuses is noted as a failure and gives an empty path. Later writes
    // still go ahead, so Outcome must be checked before the returned paths are relied on.
    fs::path Put(std::string_view kindFolder, std::string_view name, ByteView content) {
        const Result<fs::path> file = SafePath(folder / kindFolder, name, PathForm::Relative);
        Note(file ? Replace(*file, content) : file.Failure());
        return file.ValueOr({});
    }
    fs::path Put(std::string_view kindFolder, const SourceFile& file) {
        return Put(kindFolder, file.name, file.content);
    }
    void PutRecord(std::string_view name, const auto& record) { Put("", name, AsBytes(WriteRecord(record))); }

    std::vector<JsonPlot> PutPlots(const std::vector<std::string>& plots) {
        // A device fetches the key list along with any stale plot, so a plot that it keeps must keep its key.
        const auto earlierKeys = ReadOrEmpty<PlotKey>(folder / ScenarioLayout::kPlotKeys);
        // Starts empty and is filled plot by plot, so the key of a plot that has left the source
        // drops out.
        PlotKey keys;
        std::vector<JsonPlot> entries;
        for (const std::string& plot : plots) {
            const std::string id = PlotId(plot);
            const std::string name = id + ".json";
            std::string text = ReadTextFile(folder / ScenarioLayout::kPlots / name).ValueOr("");
            // Compares plain texts, by deciphering the stored plot with its earlier key. On a
            // match the enciphered bytes and their key are both kept, so Replace finds nothing to
            // write; otherwise the plot is enciphered anew.
            if (earlierKeys.Decipher(id, text).ValueOr("") == plot) {
                CopyKey(earlierKeys, id, keys);
            } else {
                text = keys.Encipher(id, plot);
            }
            entries.push_back(DescribePlot(Put(ScenarioLayout::kPlots, name, AsBytes(text))));
        }
        PutRecord(ScenarioLayout::kPlotKeys, keys);
        return entries;
    }

    // A picture whose size cannot be read counts as 0 by 0 and notes a failure, which keeps
    // Publish from writing the resource list.
    glm::ivec2 SizeOf(const SourceFile& picture) {
        const Result<ImageSize> size = ReadImageSize(picture.content);
        if (size) return {size->width, size->height};
        Note(Fail("{}: {}", picture.name, size.Failure().message));
        return {};
    }

private:
    // Resource lists count in seconds, so a change within the same second still has to show.
    static Result<> Replace(const fs::path& file, ByteView content) {
        const Result<Bytes> present = ReadFile(file);
        if (present && std::ranges::equal(*present, content)) return {};
        std::error_code ignored;
        // Must be read before the write. A file written at 10.2 s and changed at 10.7 s gets the
        // time 11.2 s, which falls in the next whole second. For a new file last_write_time gives
        // the smallest time, so the real one stands.
        const fs::file_time_type earliest = fs::last_write_time(file, ignored) + std::chrono::seconds(1);
        Result<> written = WriteFile(file, content);
        if (written && fs::last_write_time(file, ignored) < earliest) fs::last_write_time(file, earliest, ignored);
        return written;
    }

    // The three lists run in parallel, so one position gives a plot's name, key and iv. The id
    // must be in `from`, or the position lies past the end of its keys.
    static void CopyKey(const PlotKey& from, const std::string& id, PlotKey& to) {
        const auto position = std::ranges::find(from.plotName, id) - from.plotName.begin();
        to.plotName.push_back(id);
        to.keys.push_back(from.keys[position]);
        to.ivs.push_back(from.ivs[position]);
    }

    std::string PlotId(std::string_view plot) {
        const Result<Json> json = ParseJson(plot);
        std::string id;
        if (json && json->contains("plotId")) FromJson(json->at("plotId"), id);
        if (id.empty()) Note(json ? Error{"a plot has no \"plotId\""} : json.Failure());
        return id;
    }

    void Note(Result<> result) {
        if (outcome) outcome = std::move(result);
    }

    fs::path folder;
    Result<> outcome;
};

JsonResource PutResources(Publication& publication, const ScenarioSource& source) {
    JsonResource list{.plots = publication.PutPlots(source.plots)};
    for (const SourceFile& sprite : source.sprites) {
        const float inset = sprite.border;
        list.sprites.push_back(DescribeSprite(publication.Put(JsonSprite::kFolder, sprite), publication.SizeOf(sprite),
                                              {inset, inset, inset, inset}));
    }
    for (const SourceFile& texture : source.textures) {
        list.textures.push_back(
            DescribeTexture(publication.Put(JsonTexture::kFolder, texture), publication.SizeOf(texture)));
    }
    for (const SourceFile& sound : source.sounds) {
        list.sounds.push_back(DescribeSound(publication.Put(JsonSound::kFolder, sound)));
    }
    for (const SourceFile& movie : source.movies) {
        list.movies.push_back(DescribeMovie(publication.Put(JsonMovie::kFolder, movie)));
    }
    // Streams are written but get no entry in the list. Their names already hold the path in the
    // scenario's folder, so the kind folder is empty.
    for (const SourceFile& stream : source.streams) publication.Put("", stream);
    return list;
}

Result<> PutMarkers(const Store& store, const ScenarioSource& source) {
    const auto file =
        store.Markers(kDefaultMarkerUser, ScenarioCategory::CategoryPath(source.record) + source.record.id);
    if (!file) return file.Failure();
    // Markers 500 and 1200 become "500,1200". A source without markers removes the file, so that
    // earlier ones do not linger.
    return source.markers.empty() ? RemoveFile(*file)
                                  : WriteFile(*file, fmt::to_string(fmt::join(source.markers, ",")));
}

}  // namespace

Result<JsonResource> Publish(const Store& store, const ScenarioSource& source) {
    const Result<fs::path> folder = store.ScenarioFolder(source.record);
    if (!folder) return folder.Failure();

    Publication publication(*folder);
    const JsonResource list = PutResources(publication, source);
    publication.PutRecord(source.record.id + ".json", source.record);
    // Comes after the files it describes, and only if they succeeded, so a failure among them
    // leaves the earlier list in place.
    if (publication.Outcome()) publication.PutRecord(ScenarioLayout::kResourceList, list);

    const Result<> outcome = publication.Outcome() ? PutMarkers(store, source) : publication.Outcome();
    if (!outcome) return Fail("{}: {}", source.record.id, outcome.Failure().message);
    return list;
}

Result<> ListForUser(const Store& store, std::string_view user, const std::vector<JsonScenario>& scenarios) {
    const Result<fs::path> file = store.ScenarioList(user);
    if (!file) return file.Failure();

    auto list = ReadOrEmpty<JsonScenarioList>(*file);
    for (const JsonScenario& scenario : scenarios) {
        // Both the id and the categories have to match. The same id under other categories is
        // added as a further entry.
        const auto listed = std::ranges::find_if(list.scenarios, [&](const JsonScenario& entry) {
            return entry.id == scenario.id && entry.categories == scenario.categories;
        });
        (listed == list.scenarios.end() ? list.scenarios.emplace_back() : *listed) = scenario;
    }
    return WriteFile(*file, WriteRecord(list));
}

}  // namespace orvale::cloud
