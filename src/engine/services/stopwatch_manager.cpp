/*
 * Measures real time under ids, adding the runs already finished to the one in progress.
 */
#include "engine/services/stopwatch_manager.h"

#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {

void Stopwatch::Start() {
    if (!startedAt) startedAt = Time().realNow;
}

void Stopwatch::Stop() {
    // The sum must be taken before startedAt is reset, or the current run would be lost. Stopping
    // a stopped watch changes nothing.
    earlierRuns = ElapsedSeconds();
    startedAt.reset();
}

double Stopwatch::ElapsedSeconds() const {
    return earlierRuns + (startedAt ? Time().realNow - *startedAt : 0);
}

void StopwatchManager::StartWatch(const std::string& id) {
    Stopwatch& watch = stopWatchs[id];
    // A running watch begins again at zero, while a stopped one continues: 5 seconds, a stop and 2
    // more seconds give 7.
    if (watch.IsRunning()) watch = {};
    watch.Start();
}

void StopwatchManager::StopWatch(const std::string& id) {
    if (const auto found = stopWatchs.find(id); found != stopWatchs.end()) found->second.Stop();
}

int StopwatchManager::GetSeconds(const std::string& id) const {
    const auto found = stopWatchs.find(id);
    return found != stopWatchs.end() ? TruncateToInt(found->second.ElapsedSeconds()) : 0;
}

}  // namespace orvale::inline BV::inline Tessaryn
