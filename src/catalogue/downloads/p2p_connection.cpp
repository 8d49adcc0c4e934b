/*
 * Brings one scenario's folder up to date from the LAN server. LanDownload surveys the folder,
 * fetches the server's list and the record, and then fetches the stale files kind by kind. An
 * entry whose file fails is set back to what the device held, so the list written at the end
 * describes the files that are really there. Failures pass through Failed, which keeps the first
 * for Run to show when all else is done. The list and the record also go to ResourceManager, where
 * other code finds the current scenario.
 */
#include "catalogue/downloads/p2p_connection.h"

#include "catalogue/downloads/scenario_transfer.h"
#include "content/cloud/fetch_failure.h"
#include "content/records/record_limits.h"
#include "content/resources/resource_comparison.h"
#include "content/resources/resource_manager.h"
#include "content/storage/scenario_folder.h"
#include "platform/device/background_jobs.h"
#include "platform/http/http_client.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

namespace fs = std::filesystem;

// Applies to each request, not to a whole run.
constexpr std::chrono::seconds kTimeout{20};
// The kind folder of the files that lie in the scenario's folder itself.
constexpr std::string_view kTop;

// An empty kind leaves out its slash: "/id/name" for a file at the top, "/id/kind/name" for the
// others. Only the path is encoded, not the server's address in front of it.
std::string UrlOf(const JsonScenario& scenario, std::string_view kind, std::string_view name) {
    const std::string path = fmt::format("/{}/{}{}{}", scenario.id, kind, kind.empty() ? "" : "/", name);
    return ResourceManager::Get().p2pUrl + EncodeUrlPath(path);
}

// One run. The resource list is written last, so that whatever a stop or a failure leaves out is fetched by the next.
class LanDownload {
public:
    LanDownload(JsonScenario scenario, DownloadProgress* preDl) : scenario(std::move(scenario)), preDl(preDl) {}

    // Without the list or the record nothing more is fetched or written, so the device's old list
    // stays in place.
    Routine Run() {
        if (co_await FetchListAndRecord()) {
            co_await FetchPlots();
            co_await P2PResourceDownload<JsonSound>();
            co_await P2PResourceDownload<JsonSprite>();
            co_await P2PResourceDownload<JsonTexture>();
            co_await WriteResourceList();
        }
        if (firstFailure) ErrorDownload(firstFailure->first, firstFailure->second);
    }

private:
    RoutineOf<bool> FetchListAndRecord() {
        // Cleared before anything can fail, so that an earlier scenario's list does not pass for
        // this one's.
        ResourceManager::Get().resource.reset();
        if (!MakeScenarioFolders(scenario)) co_return Failed(kTop, "", {"The scenario's folder cannot be made"});
        folder = *ScenarioFolder(scenario);
        const std::string recordName = scenario.id + ".json";
        // The survey must come before the first download, as it records what the device had before
        // files are replaced.
        held = co_await Service<BackgroundJobs>().Run(
            [at = folder, recordName, bounds = RecordLimits::Get().ResourceLists()] {
                return SurveyFolder(at, recordName, bounds);
            });

        Result<JsonResource> list = co_await P2PConnection::FetchResourceList(scenario);
        if (!list) co_return Failed(kTop, ScenarioLayout::kResourceList, list.Failure());
        resource = *std::move(list);
        // No plots means no keys are needed. A failure here does not end the run, unlike one of
        // the record on the next line; FetchPlots deals with it.
        keysFetched = resource.plots.empty() || co_await DownloadFromP2P(std::string(ScenarioLayout::kPlotKeys), kTop);
        if (!co_await DownloadFromP2P(recordName, kTop)) co_return false;

        const Result<JsonScenario> record = co_await Service<BackgroundJobs>().Run(
            [file = folder / recordName, bounds = RecordLimits::Get().ScenarioRecords()] {
                return ResourceManager::JsonGet<JsonScenario>(file, bounds);
            });
        if (!record) co_return Failed(kTop, recordName, record.Failure());
        ResourceManager::Get().scenario = *record;
        co_return true;
    }

    // Plots are of no use without their keys, so they count as arrived only together with those.
    Routine FetchPlots() {
        co_await P2PResourceDownload<JsonPlot>();
        if (keysFetched) co_return;
        for (JsonPlot& plot : resource.plots) plot.LastWriteTime() = kNeverWritten;
    }

    template <class Entry>
    Routine P2PResourceDownload() {
        std::vector<Entry>& entries = EntriesOf<Entry>(resource);
        // The job gets copies of the entries and of `held`, so it shares nothing with this
        // routine. It returns indices, which fit the original vector because that is not resized
        // meanwhile.
        const std::vector<std::size_t> stale = co_await Service<BackgroundJobs>().Run(
            [entries, old = held, at = folder] { return FindStale(entries, old, at, TimeRule::Same); });
        for (const std::size_t index : stale) {
            if (!co_await DownloadFromP2P(entries[index].FileName(), Entry::kFolder)) SetBack(entries[index], held);
        }
    }

    // The name is held by value because the routine outlives the call expression. The kind is only
    // a view, so it must point to a constant, as kTop and the kFolder members do.
    RoutineOf<bool> DownloadFromP2P(std::string fileName, std::string_view kind) {
        // The name comes from the server's list, so a name that SafePath refuses is recorded as a
        // failed file and no request is sent.
        const Result<fs::path> file = SafePath(folder / kind, fileName);
        if (!file) co_return Failed(kind, fileName, file.Failure());
        const std::string url = UrlOf(scenario, kind, fileName);
        Log::Debug("url : {}", url);
        const HttpResponse response = co_await Service<HttpClient>().Download(url, *file, {.timeout = kTimeout});
        co_return response.Succeeded() || Failed(kind, fileName, {response.error});
    }

    Routine WriteResourceList() {
        // The current list keeps the server's movie entries. Only the copy for the disk has
        // outdated movies set back, since no movie was fetched.
        ResourceManager::Get().resource = resource;
        const Result<> written =
            co_await Service<BackgroundJobs>().Run([list = resource, old = held, at = folder]() mutable {
                SetBackOutdatedMovies(list.movies, old, at);
                return WriteFile(at / ScenarioLayout::kResourceList, WriteRecord(list));
            });
        if (!written) Failed(kTop, ScenarioLayout::kResourceList, written.Failure());
    }

    // Always false.
    bool Failed(std::string_view kind, std::string_view name, Error error) {
        // Each failure is logged, but later ones must not replace the first, which is the one
        // shown.
        Log::Info("{} : {}", name, error.message);
        if (firstFailure) return false;
        ObjectFetch fetch = ObjectFetch::FileOf(scenario, kind, std::string(name));
        fetch.preDl = preDl;
        firstFailure.emplace(std::move(fetch), std::move(error));
        return false;
    }

    // As the catalogue has it; it places the folder, whatever the fetched record says.
    const JsonScenario scenario;
    // Not owned, and null when the download is not part of a pre-download.
    DownloadProgress* const preDl;
    fs::path folder;
    JsonResource held;
    // The server's list, with the entries that did not arrive set back.
    JsonResource resource;
    bool keysFetched = false;
    std::optional<std::pair<ObjectFetch, Error>> firstFailure;
};

}  // namespace

Routine P2PConnection::P2PScenarioDownload(DownloadProgress* preDl) {
    // Lives in this routine's frame until Run has ended, which Run needs because it works on the
    // object's members.
    LanDownload download(ResourceManager::Get().scenario.value_or(JsonScenario{}), preDl);
    co_await download.Run();
}

RoutineOf<Result<JsonResource>> P2PConnection::FetchResourceList(JsonScenario scenario,
                                                                 std::shared_ptr<HttpLane> lane) {
    const std::string url = UrlOf(scenario, kTop, ScenarioLayout::kResourceList);
    Log::Debug("url : {}", url);
    // The same bounds limit the size of the body while it arrives and the record when it is read.
    const RecordBounds bounds = RecordLimits::Get().ResourceLists();
    const HttpResponse response = co_await Service<HttpClient>().Get(
        url, {.timeout = kTimeout, .bodyLimit = bounds.bytes, .lane = std::move(lane)});
    if (!response.Succeeded()) co_return Error{response.error};
    co_return ReadRecord<JsonResource>(response.body, bounds);
}

}  // namespace orvale
