/*
 * Brings a scenario's files from the card to the device, steered by the resource lists on both
 * sides. GetSDResource works out the paths first and then runs CardCopy as a background job.
 * CardCopy copies the entries that the device lacks or holds in an older version, and hands the
 * others to SetTimeBack along with the device's list. The card's list, adjusted in this way, is
 * written to the device last, so a run that breaks off earlier leaves the old list for the next
 * comparison.
 */
#include "content/storage/sd_resource_manager.h"

#include "content/records/record_limits.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_manager.h"
#include "content/storage/path_caller.h"
#include "content/storage/scenario_folder.h"
#include "content/storage/storage_manager.h"
#include "platform/device/background_jobs.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale::SDResourceManager {
namespace {

namespace fs = std::filesystem;

template <class Entry>
std::string NameOnCard(const Entry& entry) {
    return entry.FileName();
}

// Overload resolution prefers this to the template for a JsonMovie. The folder and extension of
// `movie_path` are dropped: "a/intro.mov" becomes "intro.mp4".
std::string NameOnCard(const JsonMovie& movie) {
    return fs::path(movie.movie_path).stem().string() + ".mp4";
}

// The copy of one scenario. It blocks, and so runs as a background job.
class CardCopy {
public:
    CardCopy(fs::path source, fs::path target, std::string id, const RecordBounds& bounds)
        : source(std::move(source)), target(std::move(target)), id(std::move(id)), bounds(bounds) {}

    Result<> Run() {
        // Not const, since the copy steps change the write times in it before it is written out.
        Result<JsonResource> offered =
            ResourceManager::JsonGet<JsonResource>(source / ScenarioLayout::kResourceList, bounds);
        if (!offered) return offered.Failure();
        const Result<JsonResource> own =
            ResourceManager::JsonGet<JsonResource>(target / ScenarioLayout::kResourceList, bounds);
        Log::Debug("{}", own ? "端末本体にresources.jsonがある" : "端末本体に存在しない");
        // With no readable list on the device `held` stays empty, so no entry has a namesake and
        // all are wanted.
        held = own.ValueOr({});

        CopyPlotFromSD(offered->plots);
        CopyFromSD(offered->movies);
        CopyFromSD(offered->sounds);
        CopyFromSD(offered->sprites);
        CopyFromSD(offered->textures);
        // Must follow the copy steps, which set `wantedAny` and the times. The flag is also set by
        // a wanted entry whose copy failed, so the list is written then too.
        return wantedAny ? CopyOtherFromSD(*offered) : Result<>();
    }

private:
    template <class Entry>
    bool IsWanted(const Entry& entry) const {
        // Looks in the device's list, not at the files themselves.
        const Entry* own = FindNamesake(entry, held);
        if (!own) return true;
        // A file of unknown age does not replace one whose age is known.
        if (!ParseWriteTime(entry.LastWriteTime()) && ParseWriteTime(own->LastWriteTime())) return false;
        return !TimeSuffices(own->LastWriteTime(), entry.LastWriteTime(), TimeRule::SameOrNewer);
    }

    template <class Entry>
    void CopyFromSD(std::vector<Entry>& entries) {
        for (Entry& entry : entries) {
            const bool wanted = IsWanted(entry);
            if (!wanted) Log::Debug("更新はいらない");
            wantedAny |= wanted;
            // A skipped entry and a failed copy are treated alike, since the card's file did not
            // reach the device in either case.
            if (!wanted || !Copy(Entry::kFolder, NameOnCard(entry))) SetTimeBack(entry, held);
        }
    }

    // A plot is of no use without the key that came with it. Where the two may now be of different versions, the plot
    // is left to the download, which fetches the keys as well.
    void CopyPlotFromSD(std::vector<JsonPlot>& plots) {
        // With no plot wanted the device's key file is left alone, and CopyFromSD only sets the
        // times back.
        if (std::ranges::none_of(plots, [this](const JsonPlot& plot) { return IsWanted(plot); })) {
            return CopyFromSD(plots);
        }
        const bool keysCopied = Copy("", ScenarioLayout::kPlotKeys);
        // CopyFromSD changes the times in place, so the card's own times are kept here, at the
        // same indexes, for the comparison below.
        const std::vector<JsonPlot> onCard = plots;
        CopyFromSD(plots);
        for (std::size_t index = 0; index < plots.size(); ++index) {
            const bool cardsVersion = plots[index].LastWriteTime() == onCard[index].LastWriteTime();
            // With the card's keys in place, a plot fits if it still bears the card's time. If the
            // keys failed, the device's earlier keys remain, and only a plot that was not wanted
            // fits them. So a plot that was copied while its keys were not is marked
            // kNeverWritten.
            const bool fitsKeys = keysCopied ? cardsVersion : !IsWanted(onCard[index]);
            if (!fitsKeys) plots[index].LastWriteTime() = kNeverWritten;
        }
    }

    Result<> CopyOtherFromSD(const JsonResource& list) const {
        // A failure here is logged by Copy and otherwise ignored; the result of the run rests on
        // writing the list.
        Copy("", id + ".json");
        return WriteFile(target / ScenarioLayout::kResourceList, WriteRecord(list));
    }

    bool Copy(std::string_view kindFolder, std::string_view name) const {
        // One relative path serves both sides, so source and target must be laid out alike. The
        // callers pass an empty kind folder for files directly in the scenario's folder.
        const Result<fs::path> file = SafePath(kindFolder, name);
        const Result<> copied = file ? CopyFile(source / *file, target / *file) : file.Failure();
        if (copied) {
            Log::Debug("copy : {}", (source / *file).string());
        } else {
            Log::Debug("copy not found : {}", copied.Failure().message);
        }
        return static_cast<bool>(copied);
    }

    fs::path source;
    fs::path target;
    std::string id;
    RecordBounds bounds;
    // The device's list as it was before the copy. It is not updated as files arrive, so IsWanted
    // gives the same answer before and after.
    JsonResource held;
    bool wantedAny = false;
};

Result<CardCopy> PlanCopy(const JsonScenario& scenario) {
    const std::optional<fs::path> card = GetSDPath();
    if (!card) return Fail("sdPath null");
    const Result<fs::path> target = ScenarioFolder(scenario);
    if (!target) return target.Failure();
    return CardCopy(*ScenarioFolder(scenario, *card / GetEnvPath()), *target, scenario.id,
                    RecordLimits::Get().ResourceLists());
}

}  // namespace

std::optional<fs::path> GetSDPath() {
    const std::vector<StorageData>& storages = StorageManager::Instance()->storageDatas;
    // Searches the last scan, so a card that was taken out since is still found until
    // StorageManager::GetPath runs again.
    const auto card = std::ranges::find(storages, StorageData::StorageTypes::SD, &StorageData::storageType);
    return card == storages.end() ? std::nullopt : std::optional(card->path);
}

// The download path less its base, "[Download]/[Scenarios]/prod" in PROD, which can then be
// appended to the card's path.
fs::path GetEnvPath() {
    return PathCaller::GetScenarioDownloadPath().lexically_relative(PathCaller::BasePath());
}

Routine GetSDResource(JsonScenario scenario) {
    const Result<> copied = co_await Service<BackgroundJobs>().Run(
        [copy = PlanCopy(scenario)]() mutable { return copy ? copy->Run() : copy.Failure(); });
    if (!copied) Log::Debug("isExistDevice GetSDResource : not found sd : {}", copied.Failure().message);
}

}  // namespace orvale::SDResourceManager
