/*
 * Publishes sample scenarios from a folder of JSON, drawings and recipes. An index names the
 * scenarios, and each one is assembled in its own task: its description is read, its media are
 * taken from the cache or generated, and the result goes to the store. Inside, failures travel as
 * exceptions, which Publish turns back into a result. The user's list is written last, after every
 * publication has succeeded.
 */
#include "tools/cloud/samples/samples.h"

#include <future>

#include "platform/store/files.h"
#include "tools/cloud/authoring/publisher.h"
#include "tools/cloud/samples/recipes.h"

namespace orvale::cloud {
namespace {

namespace fs = std::filesystem;

// "index.json"
struct Index {
    struct Sound {
        std::string name;
        std::string wave;
        float seconds = 0;

        ORVALE_JSON_FIELDS(name, wave, seconds);
    };

    // These ids are published and also put on the user's list.
    std::vector<std::string> catalogue;
    // Published along with the catalogue when no ids are asked for, but not listed.
    std::vector<std::string> courseContents;
    std::vector<Pack> packs;
    std::vector<Trainee> trainees;
    std::vector<Sound> sounds;

    ORVALE_JSON_FIELDS(catalogue, courseContents, packs, trainees, sounds);
};

// "<id>/scenario.json"
struct Description {
    JsonScenario record;
    std::vector<std::string> plots;
    // Names of drawings in the "art" folder, without ".svg".
    std::vector<std::string> sprites;
    // Each must be the name of a sound in the index.
    std::vector<std::string> sounds;
    // Puts the texture "warehouse" into the scenario.
    bool warehouse = false;
    // The video ids under which it gets the compass movie, and the same from two cameras.
    std::string movie;
    std::string panorama;
    std::vector<int> markers;

    ORVALE_JSON_FIELDS(record, plots, sprites, sounds, warehouse, movie, panorama, markers);
};

// `name` is the file stem that the movie recipe gives the quality; `suffix` marks it in the
// published paths.
struct Quality {
    std::string_view name;
    std::string_view suffix;
};

constexpr std::array<Quality, 2> kQualities = {{{"normal", ""}, {"low", "_low"}}};

// The addresses are relative to this playlist, so one text serves both qualities. AddPanorama must
// put the day film under "0" and the dusk film under "1".
constexpr std::string_view kTwoCameraPlaylist = R"(#EXTM3U
#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID="cameras",NAME="day",DEFAULT=YES,URI="0/camera.m3u8"
#EXT-X-MEDIA:TYPE=VIDEO,GROUP-ID="cameras",NAME="dusk",URI="1/camera.m3u8"
#EXT-X-STREAM-INF:BANDWIDTH=2000000,VIDEO="cameras"
0/camera.m3u8
)";

// Assembling a scenario takes dozens of steps, any of which ends it; Samples turns this back into a value.
template <class T>
T OrThrow(Result<T> result) {
    if (!result) throw result.Failure();
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// A record that can't be parsed is reported with its file's path, since the parser sees only the
// text.
template <class Record>
Result<Record> ReadRecordFile(const fs::path& file) {
    const Result<std::string> text = ReadTextFile(file);
    if (!text) return text.Failure();
    Result<Record> record = ReadRecord<Record>(*text);
    return record ? record : Fail("{}: {}", file.string(), record.Failure().message);
}

// Collects one scenario's files in `source`. It keeps references to the samples and the index, so
// both must outlive it. Assemble moves the result out and can be called only on a temporary, which
// gives each scenario a fresh object.
class Assembly {
public:
    Assembly(const Samples& samples, const Index& index) : samples(samples), index(index) {}

    ScenarioSource Assemble(const std::string& id) && {
        const fs::path folder = samples.folder / id;
        const auto description = OrThrow(ReadRecordFile<Description>(folder / "scenario.json"));
        source = {.record = description.record, .markers = description.markers};

        for (const std::string& plot : description.plots) {
            source.plots.push_back(OrThrow(ReadTextFile(folder / (plot + ".json"))));
        }
        for (const std::string& name : description.sprites)
            source.sprites.push_back(Make(SpriteRecipe(name, Art(name))));
        for (const std::string& name : description.sounds) AddSound(name);
        if (description.warehouse) source.textures.push_back(Make(WarehouseRecipe()));
        if (!description.movie.empty()) AddMovie(description.movie);
        if (!description.panorama.empty()) AddPanorama(description.panorama);
        return std::move(source);
    }

private:
    std::string Art(const std::string& name) const {
        return OrThrow(ReadTextFile(samples.folder / "art" / (name + ".svg")));
    }
    // The recipe's name is both the folder in the cache and the file in it, as in
    // "box.png/box.png". This suits recipes with one result; the movie goes through Film.
    SourceFile Make(const Recipe& recipe) const {
        return {recipe.name, OrThrow(ReadFile(OrThrow(Prepare(samples.cache, recipe)) / recipe.name))};
    }
    fs::path Film(TimeOfDay time) const {
        return OrThrow(Prepare(samples.cache, CompassMovieRecipe(time, Art("balloon"))));
    }

    void AddSound(const std::string& name) {
        const Index::Sound* sound = FindBy(index.sounds, &Index::Sound::name, name);
        if (!sound) throw Fail("the index has no sound named {}", name);
        source.sounds.push_back(Make(SoundRecipe(name, sound->wave, sound->seconds)));
    }

    // The download exists only in normal quality; the low one is offered just as a stream.
    void AddDownload(const std::string& id, const fs::path& film) {
        source.movies.push_back({id + ".mp4", OrThrow(ReadFile(film / "normal.mp4"))});
    }

    // The playlist gets a new path, but the segments keep their names and go beside it, because
    // the playlist refers to them by bare file name.
    void AddStream(const fs::path& film, const Quality& quality, const fs::path& playlist) {
        source.streams.push_back({playlist, OrThrow(ReadFile(film / fmt::format("{}.m3u8", quality.name)))});
        for (const fs::path& file : OrThrow(ListFiles(film))) {
            // Both qualities share the film's folder, so the prefix picks "normal_0.ts" and leaves
            // "low_0.ts".
            if (file.extension() != ".ts" || !file.filename().string().starts_with(quality.name)) continue;
            source.streams.push_back({playlist.parent_path() / file.filename(), OrThrow(ReadFile(file))});
        }
    }

    // For the id "tour" in low quality this gives "tour_low/tour_low.m3u8" below the kind's
    // folder.
    static fs::path Playlist(std::string_view kindFolder, const std::string& id, const Quality& quality) {
        return fmt::format("{0}/{1}{2}/{1}{2}.m3u8", kindFolder, id, quality.suffix);
    }

    void AddMovie(const std::string& id) {
        const fs::path film = Film(TimeOfDay::Day);
        AddDownload(id, film);
        for (const Quality& quality : kQualities)
            AddStream(film, quality, Playlist(ScenarioLayout::kMovies, id, quality));
    }

    void AddPanorama(const std::string& id) {
        const fs::path dusk = Film(TimeOfDay::Dusk);
        const fs::path day = Film(TimeOfDay::Day);
        AddDownload(id, day);
        for (const Quality& quality : kQualities) {
            // The master playlist takes the place that a movie's own playlist has, and the cameras
            // go into folders beside it.
            const fs::path master = Playlist(ScenarioLayout::kPanoramas, id, quality);
            source.streams.push_back({master, ToBytes(kTwoCameraPlaylist)});
            AddStream(day, quality, master.parent_path() / "0/camera.m3u8");
            AddStream(dusk, quality, master.parent_path() / "1/camera.m3u8");
        }
    }

    const Samples& samples;
    const Index& index;
    ScenarioSource source;
};

}  // namespace

fs::path Samples::DefaultFolder() {
    return ORVALE_SAMPLES_FOLDER;
}

Result<> Samples::Publish(const Store& store, std::string_view user, std::vector<std::string> ids) const try {
    const auto index = OrThrow(ReadRecordFile<Index>(folder / "index.json"));
    if (ids.empty()) {
        ids = index.catalogue;
        ids.insert(ids.end(), index.courseContents.begin(), index.courseContents.end());
    }

    std::vector<std::future<JsonScenario>> publications;
    publications.reserve(ids.size());
    for (const std::string& id : ids) {
        // The tasks hold references to `ids` and `index`, so neither may change from here on.
        // Scenarios that need the same film meet at the cache's lock, and one of them makes it.
        publications.push_back(std::async(std::launch::async, [&] {
            const ScenarioSource source = Assembly(*this, index).Assemble(id);
            // The namespace is spelled out because the member Publish would hide the function.
            OrThrow(cloud::Publish(store, source));
            return source.record;
        }));
    }

    std::vector<JsonScenario> listed;
    for (std::future<JsonScenario>& publication : publications) {
        // Rethrows what the task threw. The futures left over then wait for their tasks as they
        // are destroyed, so no task outlives the index; those scenarios may still get published,
        // but the list isn't touched.
        const JsonScenario record = publication.get();
        // Results are taken in the order of `ids`, not in the order in which the tasks finish, so
        // the list's order is stable.
        if (std::ranges::count(index.catalogue, record.id) > 0) listed.push_back(record);
    }
    return ListForUser(store, user, listed);
} catch (const Error& error) {
    return error;
}

Result<> Samples::AddCourses(Account& account) const {
    const Result<Index> index = ReadRecordFile<Index>(folder / "index.json");
    if (!index) return index.Failure();
    // The packs are replaced as a whole, while trainees are only added. One whose number the
    // account already has stays as it is, so a second call adds nobody.
    account.packs = index->packs;
    for (const Trainee& trainee : index->trainees) {
        if (!FindBy(account.trainees, &Trainee::no, trainee.no)) account.trainees.push_back(trainee);
    }
    return {};
}

}  // namespace orvale::cloud
