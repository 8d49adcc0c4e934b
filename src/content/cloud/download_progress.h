#pragma once

#include <string>

namespace orvale {

// Whoever shows the progress of a pre-download. Only fetches that have one are retried. It must outlive the download.
class DownloadProgress {
public:
    // Before anything is fetched.
    virtual void OnScenarioBegun() = 0;
    // The resource list and the scenario's record have arrived. The plot keys count with them, so three files are done
    // and `entryCount` more are to come. In a course pack neither this nor any single file is told.
    virtual void OnScenarioListed(int entryCount) = 0;
    virtual void OnFileFetched() = 0;
    // The device's copy is up to date.
    virtual void OnFileSkipped() = 0;
    // A file has failed for the last time.
    virtual void OnScenarioFailed(const std::string& scenarioId) = 0;
    // After the last file, unless the download ended for want of the list or the record.
    virtual void OnScenarioEnded(int failedFileCount) = 0;

protected:
    ~DownloadProgress() = default;
};

}  // namespace orvale
