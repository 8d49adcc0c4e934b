#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/records/record_bounds.h"
#include "content/records/resource_list.h"
#include "content/records/write_time.h"
#include "runtime/core/json_record.h"

// Compares the entries of a resource list that a source offers with those that the device holds. Whatever brings a
// scenario onto the device (the cloud, the LAN, a card) decides by these, and writes its list last, with the entries
// that did not arrive set back.
namespace orvale {

template <class Entry>
std::vector<Entry>& EntriesOf(JsonResource& resource) {
    return std::get<std::vector<Entry>&>(resource.JsonFields());
}
template <class Entry>
const std::vector<Entry>& EntriesOf(const JsonResource& resource) {
    return std::get<const std::vector<Entry>&>(resource.JsonFields());
}
int CountEntries(const JsonResource& resource);

// Whether both describe the same thing, whatever their times.
bool SameEntry(const JsonPlot& a, const JsonPlot& b);
bool SameEntry(const JsonSprite& a, const JsonSprite& b);
bool SameEntry(const JsonTexture& a, const JsonTexture& b);
bool SameEntry(const JsonSound& a, const JsonSound& b);
bool SameEntry(const JsonMovie& a, const JsonMovie& b);

// The name of the entry's file on the device.
template <class Entry>
std::string StoredName(const Entry& entry) {
    return entry.FileName();
}
// A playlist is downloaded as an MP4 file, and a movie with a URL of its own is named after that.
std::string StoredName(const JsonMovie& movie);
// The last segment of its path.
std::string FileNameOfUrl(std::string_view url);

// False for a name that is unfit to be a file's.
bool HoldsFile(const std::filesystem::path& scenarioFolder, std::string_view kindFolder, std::string_view name);
template <class Entry>
bool HoldsFile(const std::filesystem::path& scenarioFolder, const Entry& entry) {
    return HoldsFile(scenarioFolder, Entry::kFolder, StoredName(entry));
}

// Which times of the device's copy are good enough. One that does not read as a time is never newer.
enum class TimeRule { SameOrNewer, Same };
bool TimeSuffices(const std::string& held, const std::string& offered, TimeRule rule);

template <class Entry>
bool IsUpToDate(const Entry& offered, const JsonResource& held, const std::filesystem::path& scenarioFolder,
                TimeRule rule) {
    const std::vector<Entry>& entries = EntriesOf<Entry>(held);
    const auto own = std::ranges::find_if(entries, [&](const Entry& entry) { return SameEntry(entry, offered); });
    return own != entries.end() && TimeSuffices(own->LastWriteTime(), offered.LastWriteTime(), rule) &&
           HoldsFile(scenarioFolder, offered);
}

// The positions of the entries that are not up to date.
template <class Entry>
std::vector<std::size_t> FindStale(const std::vector<Entry>& offered, const JsonResource& held,
                                   const std::filesystem::path& scenarioFolder, TimeRule rule) {
    std::vector<std::size_t> stale;
    for (std::size_t index = 0; index < offered.size(); ++index) {
        if (!IsUpToDate(offered[index], held, scenarioFolder, rule)) stale.push_back(index);
    }
    return stale;
}

// The device's entry of the same name, or null.
template <class Entry>
const Entry* FindNamesake(const Entry& offered, const JsonResource& held) {
    const std::vector<Entry>& entries = EntriesOf<Entry>(held);
    const auto own = std::ranges::find(entries, offered.FileName(), &Entry::FileName);
    return own == entries.end() ? nullptr : &*own;
}

// For an entry whose file failed to arrive: it describes the device's copy again, so the next download fetches it.
template <class Entry>
void SetBack(Entry& offered, const JsonResource& held) {
    if (const Entry* own = FindNamesake(offered, held)) {
        offered = *own;
    } else {
        offered.LastWriteTime() = kNeverWritten;
    }
}

// For an entry whose file was left where it is: only its time is set back, since the rest holds without the file.
template <class Entry>
void SetTimeBack(Entry& offered, const JsonResource& held) {
    const Entry* own = FindNamesake(offered, held);
    offered.LastWriteTime() = own && SameEntry(*own, offered) ? own->LastWriteTime() : std::string(kNeverWritten);
}

// For movies that will stream: an outdated copy on the device must not pass for the offered version.
void SetBackOutdatedMovies(std::vector<JsonMovie>& offered, const JsonResource& held,
                           const std::filesystem::path& scenarioFolder);

// Clears away what an interrupted run left half written, and gives the list of what the device holds: empty without
// the scenario's record, and without plots when their keys are missing.
JsonResource SurveyFolder(const std::filesystem::path& scenarioFolder, const std::string& recordName,
                          const RecordBounds& bounds);

}  // namespace orvale
