/*
 * Runs one plot from its record. Begin() copies the process records and starts the first process;
 * further ones come through CreateProcess(). Each process reports back through its OnComplete
 * event, which takes it out of `processes`, and once that map is empty OnStep() ends the plot and
 * destroys its node.
 */
#include "engine/plot/plot.h"

#include "engine/common.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/plot/process.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

void Plot::Begin(const Data::Plot& plot) {
    Clear();
    plotId = plot.plotId;
    for (const Data::Process& process : plot.processes) {
        // Shared with each process started from it, so clearing `records` does not take the record
        // from a live process.
        records[process.processId] = std::make_shared<const Data::Process>(process);
    }
    CreateProcess(plot.firstProcessId);
    // The new process dispatches nothing before its first step, so this removes none of its
    // graphics.
    GraphicManager::Instance().World().Clear();
    GraphicManager::Instance().Fixed().Clear();
    stage = Stage::Running;
    GetNode().SetName(plotId);
}

void Plot::Clear() {
    // Searches the node because `processes` holds just the newest of several runs of one id.
    for (Process* process : GetNode().FindAll<Process>()) {
        process->Clear();
        // It must not last the frame out: by then its commands would act on the next plot, and its id may be reused.
        process->GetNode().SetActive(false);
    }
    records.clear();
    plotId.clear();
    ClearState();
    stage = Stage::Idle;
    GetNode().SetName("");
}

Process* Plot::CreateProcess(const std::string& processId) {
    const auto record = records.find(processId);
    if (record == records.end()) return nullptr;
    if (runningProcesses >= kMostProcesses) {
        Log::Debug("Plot \"{}\" runs too many processes to start \"{}\"", plotId, processId);
        return nullptr;
    }
    Process& process = GetNode().AddChild(processId).Add<Process>(plotId, record->second);
    process.OnComplete.Subscribe(*this, [this](const Process& ended) { OnCompleteProcess(ended); });
    // Two live runs of one id make one entry here but count as 2 in runningProcesses.
    processes[processId] = process;
    ++runningProcesses;
    return &process;
}

Process* Plot::GetProcess(const std::string& processId) const {
    const auto found = processes.find(processId);
    return found != processes.end() ? found->second.Get() : nullptr;
}

void Plot::DestroyProcess(const std::string& processId) {
    if (Process* process = GetProcess(processId)) process->Clear();
}

void Plot::OnStep() {
    if (!IsComplete()) return;
    Clear();
    // Must follow Clear(), which sets Idle: the plot runner ignores a hidden plot that has not
    // begun, unless ForceExit is set.
    stage = Stage::Finished;
    GetNode().Destroy();
}

void Plot::OnCompleteProcess(const Process& process) {
    processes.erase(process.ProcessId());
    --runningProcesses;
}

Plot& CurrentPlot() {
    return Common::Instance().Plot->Current();
}

}  // namespace orvale::inline BV::inline Tessaryn
