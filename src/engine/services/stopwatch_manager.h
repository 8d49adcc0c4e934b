#pragma once

#include <map>
#include <optional>
#include <string>

#include "runtime/scene/singleton.h"

namespace orvale::inline BV::inline Tessaryn {

// Measures real time while it runs, so that neither a stall nor a speed-up changes an answer's time, and keeps its
// reading while stopped.
class Stopwatch {
public:
    void Start();
    void Stop();
    bool IsRunning() const { return startedAt.has_value(); }
    double ElapsedSeconds() const;

private:
    double earlierRuns = 0;
    std::optional<double> startedAt;
};

// The named stopwatches that time a trainee's answers.
class StopwatchManager : public Singleton<StopwatchManager> {
public:
    // Nothing when the id is taken.
    void AddWatch(const std::string& id, Stopwatch watch) { stopWatchs.emplace(id, watch); }
    // A running watch starts again from zero; a stopped one goes on from its reading.
    void StartWatch(const std::string& id);
    void StopWatch(const std::string& id);
    // Whole seconds; 0 for an unknown watch.
    int GetSeconds(const std::string& id) const;
    void RemoveWatch(const std::string& id) { stopWatchs.erase(id); }
    bool ExistWatch() const { return !stopWatchs.empty(); }
    void ClearWatchs() { stopWatchs.clear(); }

private:
    std::map<std::string, Stopwatch> stopWatchs;
};

}  // namespace orvale::inline BV::inline Tessaryn
