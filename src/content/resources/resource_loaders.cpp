/*
 * Loads a scenario's folder into the engine, one kind after another: plots, sounds, movies,
 * sprites, textures. Load lists the folder of a kind in a background job and runs the matching
 * setter, which pairs files with the entries of the resource list, decodes file by file where
 * decoding is needed, and hands the outcome to the registry or to a lesson's resource set. The
 * target is looked up after the decoding, because a lesson can end while a routine waits. A file
 * that fails to load ends its own kind with a report, and the kinds after it still run.
 */
#include <algorithm>
#include <array>
#include <set>

#include "content/neighbours.h"
#include "content/records/inner_resource.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_files.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "engine/resources/inner_resource_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/text/letter_case.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// By the position of the kind in kSpriteKinds.
using SpritesByKind = std::array<std::vector<SpritePtr>, kSpriteKinds.size()>;

// Null for a lesson that has ended meanwhile.
ResourceSet* TargetOf(int continuousIndex) {
    // Any negative index means the registry. Ask again after a co_await instead of keeping the
    // pointer, since the lesson may end during the wait.
    if (continuousIndex < 0) return &InnerResourceManager::Instance();
    return neighbours::LessonResources(continuousIndex);
}

// True when it is a failure, which the user then knows of.
template <class T>
bool Reported(const Result<T>& result, const fs::path& file, std::string_view logPrefix = "") {
    // On true the caller has to stop, as there is no value to take out of the result. The report
    // also clears `successDL`, through CallErrorDialog.
    if (result) return false;
    Log::Warning("{}{} : {}", logPrefix, file.string(), result.Failure().message);
    ResourceManager::CallErrorDialog(file.filename());
    return true;
}

// Compares whole file names, extension included. Several entries may name one file, and they come
// back in list order; an empty result means that the list does not know the file.
template <class Entry>
std::vector<Entry> EntriesOfFile(const std::vector<Entry>& entries, const fs::path& file) {
    std::vector<Entry> own;
    std::ranges::copy_if(entries, std::back_inserter(own),
                         [name = file.filename().string()](const Entry& entry) { return entry.FileName() == name; });
    return own;
}

// The path is taken by value and copied into the job, so neither depends on the caller's
// temporary.
RoutineOf<ResourceManager::Paths> FilesOf(fs::path kindFolder) {
    co_return co_await Service<BackgroundJobs>().Run([kindFolder] { return ListKindFiles(kindFolder); });
}

// Decodes each picture that an entry names, and gives `take` what `make` makes of it for every such entry. False after
// the first failure.
template <class Entry, class Make, class Take>
RoutineOf<bool> LoadPictures(ResourceManager::Paths files, std::vector<Entry> entries, Make make, Take take) {
    // A picture that three entries name is decoded once and made into three objects. The outcome
    // follows the order of the files, and within a file that of the list.
    for (const fs::path& file : files) {
        const std::vector<Entry> own = EntriesOfFile(entries, file);
        if (own.empty()) continue;
        // The budget is fetched before the job starts and travels with it, so the worker does not
        // reach into State itself.
        Result<BudgetedImage> picture = co_await Service<BackgroundJobs>().Run(
            [file, budget = State<DecodeBudget>()] { return ReadPicture(file, budget); });
        if (Reported(picture, file)) co_return false;
        // So that replacing these textures later, on the main loop, leaves their pixels to a worker.
        const auto shared = SharePicture(*std::move(picture));
        for (const Entry& entry : own) {
            // `make` gets its own copy of the pointer and may move it away. What `take` received
            // before a failure is the caller's to discard.
            const auto made = make(entry, shared);
            if (Reported(made, file)) co_return false;
            take(entry, *made);
        }
    }
    co_return true;
}

void HandOver(SpritesByKind sprites, int continuousIndex) {
    if (continuousIndex < 0) {
        // SetSprite gets the same kind numbers as kSpriteKinds has positions. SetImages comes
        // last, when the sprites of all kinds are in place.
        UIImageStorage& storage = InnerResourceManager::Instance().ImageStorage();
        for (int kind = 0; kind < std::ssize(sprites); ++kind) storage.SetSprite(std::move(sprites[kind]), kind);
        storage.SetImages();
        Log::Debug("SetSprite() : {}", storage.Images().size());
    } else if (InnerResource* lesson = neighbours::LessonResources(continuousIndex)) {
        // A lesson takes the first three kinds by position, so the order of kSpriteKinds must stay
        // in step with these lists.
        std::tie(lesson->simples, lesson->sliced, lesson->tiled) = std::tie(sprites[0], sprites[1], sprites[2]);
    }
}

// Where the movie's streams lie, below the scenario's category.
std::string LocalPath(const JsonMovie& movie) {
    // With "/S1" selected, "a.mp4" lies at "/S1/", the movies folder, then "a/a.mp4". The scenario
    // is the one selected at the time of the call.
    const fs::path name = movie.movie_name;
    return fmt::format("{}/{}/{}/{}", ResourceManager::Get().scenarioName, ScenarioLayout::kMovies,
                       name.stem().string(), name.filename().string());
}

bool IsFileOf(const JsonMovie& movie, const fs::path& file) {
    // The first two comparisons ignore the extension. A listed "intro" finds the file "Intro.mp4",
    // but a listed "Intro" does not find "intro.mp4", because only the file's stem is lowered.
    const std::string wanted = fs::path(movie.movie_name).stem();
    const std::string stem = file.stem();
    const bool fromOwnUrl = movie.url_2d == DownloadURL::Other && file.filename() == StoredName(movie);
    return wanted == stem || wanted == ToLower(stem) || fromOwnUrl;
}

}  // namespace

Routine ResourceManager::Load(JsonScenario scenario, JsonResource resource, int continuousIndex) {
    const Result<fs::path> place = ScenarioFolder(scenario);
    if (!Reported(place, scenario.id)) {
        const fs::path& folder = *place;
        co_await SetPlot(co_await FilesOf(folder / JsonPlot::kFolder), resource, folder / ScenarioLayout::kPlotKeys,
                         continuousIndex);
        co_await SetSound(co_await FilesOf(folder / JsonSound::kFolder), resource, continuousIndex);
        const Paths movies = co_await FilesOf(folder / JsonMovie::kFolder);
        // Without a single downloaded file the table for streaming is used, even if the scenario
        // is marked as downloaded.
        if (scenario.isDownloadMovie && !movies.empty()) {
            SetMovie(movies, resource, continuousIndex);
        } else {
            SetMovie(resource, continuousIndex);
        }
        co_await SetSprite(co_await FilesOf(folder / JsonSprite::kFolder), resource, continuousIndex);
        co_await SetTexture(co_await FilesOf(folder / JsonTexture::kFolder), resource, continuousIndex);
    }
    // Set after failures too: it says that loading is over, not that it worked.
    Get().endLoad = true;
}

Routine ResourceManager::SetPlot(Paths plotPaths, JsonResource resource, fs::path keyPath, int continuousIndex) {
    const Result<PlotKey> keys = co_await Service<BackgroundJobs>().Run(
        [keyPath, bounds = RecordLimits::Get().records] { return JsonGet<PlotKey>(keyPath, bounds); });
    // No plot can be deciphered without the keys, so the target keeps the plots it had.
    if (Reported(keys, keyPath)) co_return;

    std::vector<Data::Plot> plots;
    for (const fs::path& file : plotPaths) {
        Log::Debug("path : {}", file.string());
        const std::string name = file.stem();
        const bool listed = std::ranges::find(resource.plots, name, &JsonPlot::plot_name) != resource.plots.end();
        // A plot needs both an entry in the list and a key. Other files are passed over without a
        // dialog, so a stray one does not stop the rest.
        if (!listed || !keys->Lists(name)) continue;
        Result<Data::Plot> plot = co_await Service<BackgroundJobs>().Run(
            [file, keys = *keys, limits = RecordLimits::Get()] { return ReadPlot(file, keys, limits); });
        if (Reported(plot, file)) co_return;
        plots.push_back(*std::move(plot));
    }
    // Reached only when every chosen plot was read, so a failure never leaves the target with part
    // of a scenario.
    if (ResourceSet* target = TargetOf(continuousIndex)) target->SetPlotObject(SortingPlot(plots, resource));
}

Routine ResourceManager::SetSound(Paths soundPaths, JsonResource resource, int continuousIndex) {
    std::vector<Data::InnerSound> sounds;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const fs::path& file : soundPaths) {
        if (GetAudioType(file) == AudioType::Unknown) {
            Log::Debug("サポートしていない形式の音楽ファイル");
            continue;
        }
        const std::vector<JsonSound> own = EntriesOfFile(resource.sounds, file);
        // Takes the first entry of a known kind. A file is therefore decoded at most once, and
        // further entries that name it are ignored.
        const auto entry = std::ranges::find_first_of(own, kSoundKinds, {}, &JsonSound::sound_kind);
        if (entry == own.end()) continue;

        Log::Debug("ダウンロード済みの音楽ファイルを取得");
        const auto clip = co_await Service<BackgroundJobs>().Run(
            [file, budget = State<DecodeBudget>()] { return ReadClip(file, budget); });
        if (Reported(clip, file, "ResourceManager : SetSound : ")) co_return;
        Log::Debug("URL : file://{0}\nPath : {0}", file.string());
        // Sounds of the first kind are kept under their id; those of the other kinds go in as bare
        // clips, which carry only their name.
        if (entry->sound_kind == kSoundKinds.front()) {
            sounds.push_back({entry->sound_id, *clip});
        } else {
            clips.push_back(*clip);
        }
        // Hands over copies after every clip, so those loaded before a failure stay available. If
        // no file qualifies, the target's lists remain as they were.
        if (ResourceSet* target = TargetOf(continuousIndex)) std::tie(target->sounds, target->clips) = {sounds, clips};
    }
}

void ResourceManager::SetMovie(const JsonResource& resource, int continuousIndex) {
    std::vector<Data::Video> videos;
    for (const JsonMovie& movie : resource.movies) {
        Log::Debug("{}", movie.movie_id);
        // The two paths are chosen independently. With `url_pano` Other, `url_2d` something else
        // and no `movie_path2D`, `path` is the entry's own while `path2D` is the local one.
        const bool ownFlatPath = movie.url_2d == DownloadURL::Other || !movie.movie_path2D.empty();
        videos.push_back({.videoId = movie.movie_id,
                          .path = movie.url_pano == DownloadURL::Other ? movie.movie_path : LocalPath(movie),
                          .path2D = ownFlatPath ? movie.movie_path2D : LocalPath(movie),
                          .url_2d = movie.url_2d,
                          .url_pano = movie.url_pano});
    }
    if (ResourceSet* target = TargetOf(continuousIndex)) target->videos = std::move(videos);
}

void ResourceManager::SetMovie(const Paths& moviePaths, const JsonResource& resource, int continuousIndex) {
    std::vector<Data::Video> videos;
    for (const JsonMovie& movie : resource.movies) {
        Log::Debug("{} : {}", movie.movie_id, movie.movie_name);
        // An entry without its file gets no row, unlike in the table for streaming, which has a
        // row for every entry.
        if (std::ranges::none_of(moviePaths, [&](const fs::path& file) { return IsFileOf(movie, file); })) continue;
        videos.push_back(
            {.videoId = movie.movie_id, .path = movie.movie_path2D.empty() ? LocalPath(movie) : movie.movie_path2D});
    }
    if (ResourceSet* target = TargetOf(continuousIndex)) target->videos = std::move(videos);
}

Routine ResourceManager::SetSprite(Paths spritePaths, JsonResource resource, int continuousIndex) {
    SpritesByKind sprites;
    // Pairs of kind and name already used. A repeated pair keeps its first sprite, while the same
    // name under two kinds gives two sprites.
    std::set<std::pair<std::string, std::string>> taken;
    const auto take = [&](const JsonSprite& entry, const SpritePtr& sprite) {
        const auto kind = std::ranges::find(kSpriteKinds, entry.sprite_kind);
        if (kind == kSpriteKinds.end() || !taken.emplace(entry.sprite_kind, entry.sprite_name).second) return;
        sprites[kind - kSpriteKinds.begin()].push_back(sprite);
    };
    // `resource` is this routine's own copy, so its entries can be moved out. After a failure
    // nothing is handed over, and the earlier sprites stay.
    if (!co_await LoadPictures(std::move(spritePaths), std::move(resource.sprites), SettingTexture, take)) co_return;
    HandOver(std::move(sprites), continuousIndex);
}

Routine ResourceManager::SetTexture(Paths texturePaths, JsonResource resource, int continuousIndex) {
    std::vector<TexturePtr> earths;
    // One texture for each entry that names a file, in the order of the files and not of the list.
    const auto take = [&](const JsonTexture&, const TexturePtr& texture) { earths.push_back(texture); };
    if (!co_await LoadPictures(std::move(texturePaths), std::move(resource.textures), MakeSphereTexture, take)) {
        co_return;
    }
    if (ResourceSet* target = TargetOf(continuousIndex)) target->earths = std::move(earths);
}

}  // namespace orvale
