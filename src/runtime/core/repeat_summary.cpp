/*
 * Note opens an entry and tells its first event, then only counts repeats until Flush tells the
 * count or drops the entry.
 */
#include "runtime/core/repeat_summary.h"

#include <algorithm>

namespace orvale {

RepeatSummary::RepeatSummary(Tell tell, double period, std::size_t maxSources)
    : tell(std::move(tell)), period(period), maxSources(maxSources) {}

void RepeatSummary::Note(const std::string& source, const std::string& detail, double now) {
    // Drops an entry whose period passed quietly, so that this event is told at once.
    Flush(now);
    auto found = std::ranges::find(entries, source, &Entry::source);
    if (found == entries.end() && entries.size() >= maxSources) {
        found = std::ranges::find(entries, std::string(kOtherSources), &Entry::source);
    }
    if (found == entries.end()) {
        // The shared entry comes on top of the bound, so there are at most maxSources + 1.
        const std::string& named = entries.size() >= maxSources ? kOtherSources : source;
        entries.push_back({named, detail, now, 0});
        return tell(named, detail, 1);
    }
    found->detail = detail;
    ++found->untold;
}

void RepeatSummary::Flush(double now) {
    std::erase_if(entries, [&](Entry& entry) {
        // With a period of 60, events at 0, 10 and 20 are told as 1 at once and 2 at 60; silence
        // until 120 drops the entry.
        if (now - entry.since < period) return false;
        if (entry.untold == 0) return true;
        tell(entry.source, entry.detail, std::exchange(entry.untold, 0));
        entry.since = now;
        return false;
    });
}

}  // namespace orvale
