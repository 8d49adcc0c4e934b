/*
 * Updates one scenario's folder from the cloud, one file after another. Run gets the cloud's list
 * and the scenario's record, compares each kind of entry with what the device already has, fetches
 * the stale ones and writes the list at the end. Two members carry the result: `held` describes
 * the folder before the run, and `resource` is the new list, in which an entry that failed is set
 * back from `held`. Folder surveys, comparisons and writes run on workers with copies, so the
 * members are touched on the routine's own side of each await.
 */
#include "content/cloud/scenario_download.h"

#include "content/cloud/fetch_failure.h"
#include "content/cloud/s3_connection.h"
#include "content/neighbours.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "engine/settings/settings.h"
#include "platform/device/background_jobs.h"
#include "platform/http/url.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// What the trainer is told has arrived. The last of the six stages is the preparation's, once everything is loaded.
enum Stage { kNothing, kList, kPlots, kSounds, kSprites, kTextures, kStageCount };

template <class Entry>
ObjectFetch FetchOf(const JsonScenario& scenario, const Entry& entry) {
    return ObjectFetch::FileOf(scenario, Entry::kFolder, entry.FileName());
}

// Overload resolution prefers this plain function to the template, so FetchEntries and
// DownloadResult build a movie's fetch here without a special case.
ObjectFetch FetchOf(const JsonScenario& scenario, const JsonMovie& movie) {
    return ObjectFetch::MovieOf(scenario, movie);
}

void LogSource(const JsonMovie& movie, const JsonResource& held) {
    const bool hasOldList = CountEntries(held) > 0;
    const std::string_view comparison = hasOldList ? "[checkResource != null]" : "[checkResource == null]";
    if (movie.url_2d != DownloadURL::Other) return Log::Debug("URL：相対 {}", comparison);
    Log::Debug("URL：その他 {}{}", comparison, hasOldList ? " : " + UrlForLog(movie.movie_path2D) : "");
}

}  // namespace

Routine ScenarioDownload::Run() {
    if (preDl) {
        preDl->OnScenarioBegun();
    } else {
        ReportStage(kNothing);
    }
    // Without both the list and a readable record the run ends here, and the list file from the
    // last run stays as it was.
    if (!co_await FetchListAndRecord()) co_return;

    // Set before FetchFiles, because SelectStale, FetchEntries and ReportStage all consult it.
    // While it is null, no single file is counted.
    if (preDl && Settings::Get().Pack == Settings::kNoPack) {
        fileProgress = preDl;
        preDl->OnScenarioListed(CountEntries(resource));
    }
    co_await FetchFiles();
    co_await WriteResourceList();
    // FetchListAndRecord emptied this, so until the files are done and the list is written it does
    // not show a half-finished result.
    ResourceManager::Get().resource = resource;
    if (preDl) preDl->OnScenarioEnded(failedFileCount);
}

RoutineOf<bool> ScenarioDownload::FetchListAndRecord() {
    ObjectFetch listFetch = ObjectFetch::ResourceListOf(scenario);
    listFetch.preDl = preDl;
    ResourceManager::Get().resource.reset();
    const Result<fs::path> place = ScenarioFolder(scenario);
    if (!place) {
        ErrorDownload(listFetch, place.Failure());
        co_return false;
    }
    folder = *place;
    // The survey must come before the first fetch: the comparison and SetBack both need the folder
    // as the last run left it.
    held = co_await Service<BackgroundJobs>().Run(
        [at = folder, name = RecordName(), bounds = RecordLimits::Get().ResourceLists()] {
            return SurveyFolder(at, name, bounds);
        });

    std::optional<JsonResource> list = co_await S3Connection::Instance()->S3AccessLambda_Download(listFetch);
    const ObjectFetch recordFetch = ObjectFetch::FileOf(scenario, "", RecordName());
    const bool recordFetched = co_await Fetch(recordFetch, preDl);
    // The record is read from the disk even when its fetch failed, so a copy from an earlier run
    // can still carry this one.
    const Result<JsonScenario> record = co_await Service<BackgroundJobs>().Run(
        [file = folder / RecordName(), bounds = RecordLimits::Get().ScenarioRecords()] {
            return ResourceManager::JsonGet<JsonScenario>(file, bounds);
        });
    // A failed fetch has already been told of by S3AccessLambda_Download. What remains to be
    // reported is a record that arrived but cannot be read.
    if (recordFetched && !record) ErrorDownload(recordFetch, record.Failure());
    if (!list || !record) co_return false;

    resource = *std::move(list);
    withMovies = record->isDownloadMovie || Settings::Get().PlayMode == Constants::QualityMode::Download;
    // The manager gets the fetched record, while the member `scenario` keeps its catalogue values
    // for the fetches that follow.
    ResourceManager::Get().scenario = *record;
    co_return true;
}

Routine ScenarioDownload::FetchFiles() {
    ReportStage(kList);
    co_await FetchPlots();
    ReportStage(kPlots);
    // The conditional evaluates one operand, so just one of the two routines is created. Movies
    // have no stage of their own: their time passes before kSounds is reported.
    co_await (withMovies ? FetchMovies() : LeaveMovies());
    co_await S3ResourceDownload<JsonSound>();
    ReportStage(kSounds);
    co_await S3ResourceDownload<JsonSprite>();
    ReportStage(kSprites);
    co_await S3ResourceDownload<JsonTexture>();
    ReportStage(kTextures);
}

// Plots are of no use without the keys that belong to them, so they count as arrived only together with those.
Routine ScenarioDownload::FetchPlots() {
    const std::vector<JsonPlot*> stale = co_await SelectStale<JsonPlot>();
    if (stale.empty()) co_return;

    // The keys are fetched only when some plot is stale. If they fail, the plots are still
    // fetched, but they are marked below.
    const bool keysFetched =
        co_await Fetch(ObjectFetch::FileOf(scenario, "", std::string(ScenarioLayout::kPlotKeys)), fileProgress);
    co_await FetchEntries(stale);
    if (keysFetched) co_return;
    // With this time in the written list, the next run should find these plots stale again and try
    // the keys with them.
    for (JsonPlot* plot : stale) plot->LastWriteTime() = kNeverWritten;
}

Routine ScenarioDownload::FetchMovies() {
    Log::Debug("動画のダウンロード");
    std::vector<JsonMovie*> stale = co_await SelectStale<JsonMovie>();
    for (const JsonMovie* movie : stale) LogSource(*movie, held);
    // Movies with a URL of their own go first, and each group keeps its order: relative A, other
    // B, relative C, other D become B, D, A, C.
    std::ranges::stable_partition(stale, [](const JsonMovie* movie) { return movie->url_2d == DownloadURL::Other; });
    co_await FetchEntries(std::move(stale));
}

// Nothing is downloaded here, yet the list is still written afterwards. Outdated movies are
// therefore set back first, or the list would pass them off as arrived. The worker changes its own
// copy, which then replaces the member.
Routine ScenarioDownload::LeaveMovies() {
    resource.movies =
        co_await Service<BackgroundJobs>().Run([movies = resource.movies, old = held, at = folder]() mutable {
            SetBackOutdatedMovies(movies, old, at);
            return movies;
        });
}

Routine ScenarioDownload::WriteResourceList() {
    const Result<> written =
        co_await Service<BackgroundJobs>().Run([file = folder / ScenarioLayout::kResourceList, list = resource] {
            return WriteFile(file, WriteRecord(list));
        });
    if (written) co_return;
    // This fetch is never sent. It tells ErrorDownload which file failed and whether a
    // pre-download was under way.
    ObjectFetch list = ObjectFetch::FileOf(scenario, "", std::string(ScenarioLayout::kResourceList));
    list.preDl = preDl;
    ErrorDownload(list, written.Failure());
}

template <class Entry>
Routine ScenarioDownload::S3ResourceDownload() {
    co_await FetchEntries(co_await SelectStale<Entry>());
}

template <class Entry>
RoutineOf<std::vector<Entry*>> ScenarioDownload::SelectStale() {
    std::vector<Entry>& entries = EntriesOf<Entry>(resource);
    // The worker compares a copy of the entries, so it returns positions; pointers into that copy
    // would dangle. They are turned into pointers into `resource` below, which hold as long as its
    // vectors are not resized.
    const std::vector<std::size_t> positions = co_await Service<BackgroundJobs>().Run(
        [entries, old = held, at = folder] { return FindStale(entries, old, at, TimeRule::SameOrNewer); });

    std::vector<Entry*> stale;
    stale.reserve(positions.size());
    for (const std::size_t position : positions) stale.push_back(&entries[position]);
    // Entries that need no fetch count as skipped at once: of 10 entries with 3 stale, the loop
    // runs from 3 to 9 and reports 7.
    for (std::size_t skipped = stale.size(); fileProgress && skipped < entries.size(); ++skipped)
        fileProgress->OnFileSkipped();
    co_return stale;
}

template <class Entry>
Routine ScenarioDownload::FetchEntries(std::vector<Entry*> entries) {
    // A failure does not end the loop; the entry is set back and the next one is tried.
    for (Entry* entry : entries) {
        const bool fetched = co_await Fetch(FetchOf(scenario, *entry), fileProgress);
        DownloadResult(*entry, fetched);
    }
    Log::Debug("S3ResourceDownload : {}", folder.string());
}

template <class Entry>
void ScenarioDownload::DownloadResult(Entry& entry, bool fetched) {
    if (!fetched) {
        Log::Debug("取得失敗リソース：{} / {}", FetchOf(scenario, entry).Key(), Entry::kFolder);
        SetBack(entry, held);
    } else if (fileProgress) {
        fileProgress->OnFileFetched();
    }
}

// The yielded resource is used merely as a sign of success. Failures are counted when a progress
// is given, and the total goes to OnScenarioEnded.
RoutineOf<bool> ScenarioDownload::Fetch(ObjectFetch fetch, DownloadProgress* progress) {
    fetch.preDl = progress;
    const bool fetched = (co_await S3Connection::Instance()->S3AccessLambda_Download(std::move(fetch))).has_value();
    if (!fetched && progress) ++failedFileCount;
    co_return fetched;
}

void ScenarioDownload::ReportStage(int stage) const {
    // A pre-download that counts files reports through `fileProgress` instead, and outside group
    // training there is no trainer to tell. The highest stage sent from here is kTextures, 5 of 6.
    if (fileProgress || Settings::Get().TrainingMode != Constants::ClientTrainingMode::Group) return;
    neighbours::ReportDownloadStage(stage, kStageCount);
}

}  // namespace orvale
