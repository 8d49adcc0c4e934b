/*
 * Decides which plot runs and what follows it. Execute() stops the plot at hand, makes sure that
 * the wanted record is there and leaves the start to InnerExecute() at the end of the frame. When
 * a plot is hidden, its event reaches OnComplete(), which starts the plot named in nextPlot, ends
 * the scenario or abandons it. The records in `data` are copies of the registry's plots and can
 * differ from them after Add(), Remove() or Clear().
 */
#include "engine/plot/plot_manager.h"

#include "engine/common.h"
#include "engine/dialogs/dialog_const.h"
#include "engine/neighbours.h"
#include "engine/plot/scenario_end.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/services/memory.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

const std::vector<Data::Plot>& LoadedPlots() {
    return InnerResourceManager::Instance().Plots();
}

void RefuseMissingPlot() {
    neighbours::ShowReturnPopup(DialogConst::Title::END, DialogConst::Message::NO_RUN_PLOT);
    Common::Instance().GetNode().SetActive(false);
    neighbours::ReportNothingPlaying();
}

void RefuseUnknownPlot() {
    neighbours::ShowReturnPopup(DialogConst::Title::ERROR, DialogConst::Message::NO_SELECT_PLOT);
    neighbours::ReportNothingPlaying();
}

}  // namespace

Plot& PlotManager::Current() {
    if (!current) {
        current = Node::Create("Plot").Add<Plot>();
        current->OnComplete.Subscribe(*this, [this](const Plot& plot, HideReason reason) { OnComplete(plot, reason); });
    }
    return *current;
}

void PlotManager::Add(Data::Plot plot) {
    Data::Plot& entry = data[plot.plotId];
    entry = std::move(plot);
}

void PlotManager::AddLoadedPlots() {
    for (const Data::Plot& plot : LoadedPlots()) Add(plot);
}

void PlotManager::StartScenario() {
    // Answers left over from another content must not be filed under this one.
    neighbours::DeleteAnswerSheet();
    // A forced end that found no plot to end must not cost this scenario its answers.
    neighbours::ClearForcePlayStop();
    nextPlot.clear();
    Execute(LoadedPlots().empty() ? std::nullopt : std::optional(LoadedPlots().front().plotId));
}

void PlotManager::Execute(const std::optional<std::string>& plotId) {
    Stop();
    if (!plotId) return RefuseMissingPlot();
    // Refills on a miss only when the counts differ, say 2 records against 3 loaded plots. The
    // refill also drops records that came from Add() alone.
    if (!Contains(*plotId) && data.size() != LoadedPlots().size()) {
        Clear();
        AddLoadedPlots();
    }
    if (!Contains(*plotId)) return RefuseUnknownPlot();
    StartRoutine(InnerExecute(*plotId));
}

// Takes the id by value, since the caller's string may be gone after the wait.
Routine PlotManager::InnerExecute(std::string plotId) {
    co_await EndOfFrame();
    // The end button empties the registry, and may have been pressed in the meantime.
    if (const auto record = data.find(plotId); record != data.end()) Current().Begin(record->second);
}

void PlotManager::ForceExecute(int index) {
    const std::vector<Data::Plot>& plots = LoadedPlots();
    if (index < 0 || index >= std::ssize(plots)) return Log::Debug("ForceExecute: out of index {}", index);
    const Data::Plot& plot = plots[index];
    if (plot.plotId.empty()) return Log::Debug("ForceExecute: plot id is null ");
    // With the record in place, Execute() finds it and does not refill `data`.
    if (!Contains(plot.plotId)) Add(plot);
    nextPlot.clear();
    Execute(plot.plotId);
}

void PlotManager::Stop() {
    if (current) current->Clear();
    current = nullptr;
}

void PlotManager::OnComplete(const Plot& plot, HideReason reason) {
    // A plot that Stop() let go of may be hidden later and must not displace its successor.
    if (current == &plot) current = nullptr;
    // Stop() leaves a plot Idle, so its later hiding ends nothing unless ForceExit is set.
    if (reason == HideReason::Quit || !(plot.HasBegun() || plot.ForceExit)) return;

    ReleaseUnusedMemory();
    // Comes before nextPlot is read, so a listener can still choose the next plot.
    OnCompleteEvent.Raise(++CompleteCount);

    if (reason == HideReason::SceneUnloaded && !neighbours::IsForcePlayStop()) return AbandonScenario();
    if (reason != HideReason::SceneUnloaded && !nextPlot.empty() && Contains(nextPlot)) {
        // Emptied as it is used: if A names B, B runs once, and the scenario ends after B unless B
        // names another.
        return Execute(std::exchange(nextPlot, {}));
    }
    EndScenario();
    Log::Debug("{}", CompleteCount);
    Log::Debug("{}", data.size());
}

}  // namespace orvale::inline BV::inline Tessaryn
