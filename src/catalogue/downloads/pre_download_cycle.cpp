/*
 * Steps through a list of scenarios as a state machine, one transition per fixed step.
 * SetScenarios starts it, DownloadCurrent moves it from Wait to DownloadEnd, and OnFixedStep does
 * the rest. With 3 scenarios it downloads 0, 1 and 2 and then turns to the result; an empty list
 * goes there directly.
 */
#include "catalogue/downloads/pre_download_cycle.h"

#include "catalogue/downloads/pre_download_manager.h"
#include "runtime/core/log.h"

namespace orvale {

void PreDownloadCycle::Initialize() {
    StopRoutines();
    Status = CycleStatus::None;
    scenarios.clear();
    nowCount = 0;
}

void PreDownloadCycle::SetScenarios(orvale::Scenarios sets) {
    scenarios = std::move(sets);
    Status = NextWork();
}

void PreDownloadCycle::OnFixedStep() {
    switch (Status) {
        case CycleStatus::Download:
            Log::Debug("PreDownloadCycle : Download");
            // Set before the routine starts, as DownloadCurrent only reports its end while the
            // status is Wait.
            Status = CycleStatus::Wait;
            StartRoutine(DownloadCurrent());
            break;
        case CycleStatus::DownloadEnd:
            ++nowCount;
            Status = NextWork();
            Log::Debug("{}", Status == CycleStatus::Download ? "次のダウンロードを開始する" : "結果に移る");
            break;
        case CycleStatus::Result:
            Log::Debug("ダウンロード完了！");
            Status = CycleStatus::None;
            StartRoutine(PreDownloadManager::Instance()->PreDownloadPart_Result());
            break;
        case CycleStatus::None:
        case CycleStatus::Wait: break;
    }
}

Routine PreDownloadCycle::DownloadCurrent() {
    co_await PreDownloadManager::Instance()->PreDownloadPart_Donwload(scenarios.at(nowCount));
    // If the status was set to None during the download, it stays so and no further scenario
    // starts.
    if (Status == CycleStatus::Wait) Status = CycleStatus::DownloadEnd;
}

}  // namespace orvale
