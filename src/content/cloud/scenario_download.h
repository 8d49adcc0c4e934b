#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "content/cloud/object_fetch.h"

namespace orvale {

// One run of bringing a scenario's folder up to date from the cloud, a file at a time. The resource list is written
// last, so that whatever a stop or a failure leaves out is fetched by the next run.
class ScenarioDownload {
public:
    ScenarioDownload(JsonScenario scenario, DownloadProgress* preDl) : scenario(std::move(scenario)), preDl(preDl) {}

    Routine Run();

private:
    std::string RecordName() const { return scenario.id + ".json"; }

    RoutineOf<bool> FetchListAndRecord();
    Routine FetchFiles();
    Routine FetchPlots();
    Routine FetchMovies();
    Routine LeaveMovies();
    Routine WriteResourceList();

    template <class Entry>
    Routine S3ResourceDownload();
    // The entries of `resource` that have to be fetched.
    template <class Entry>
    RoutineOf<std::vector<Entry*>> SelectStale();
    template <class Entry>
    Routine FetchEntries(std::vector<Entry*> entries);
    // Counts an entry that arrived, and sets back one that did not.
    template <class Entry>
    void DownloadResult(Entry& entry, bool fetched);
    RoutineOf<bool> Fetch(ObjectFetch fetch, DownloadProgress* progress);
    void ReportStage(int stage) const;

    // As the catalogue has it; it places the folder and the keys, whatever the fetched record says.
    JsonScenario scenario;
    DownloadProgress* preDl;
    std::filesystem::path folder;
    // What the device has from the last run.
    JsonResource held;
    // The cloud's list, with the entries that did not arrive set back.
    JsonResource resource;
    bool withMovies = false;
    // `preDl`, but null in a course pack, which counts whole scenarios.
    DownloadProgress* fileProgress = nullptr;
    int failedFileCount = 0;
};

}  // namespace orvale
