#pragma once

#include "catalogue/catalogue.h"
#include "runtime/scene/node.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Hands the scenarios of a pre-download run to PreDownloadManager one by one, then has it show the result.
class PreDownloadCycle : public Singleton<PreDownloadCycle> {
public:
    enum class CycleStatus { None, Download, DownloadEnd, Result, Wait };

    // Ends whatever it is doing, and empties the list.
    void Initialize();
    // Goes through the list from the next fixed step on.
    void SetScenarios(orvale::Scenarios sets);

    const orvale::Scenarios& Scenarios() const { return scenarios; }
    int NowCount() const { return nowCount; }
    int AllCount() const { return static_cast<int>(scenarios.size()); }

    // None keeps any further scenario from starting.
    CycleStatus Status = CycleStatus::None;

private:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnFixedStep() override;

    CycleStatus NextWork() const { return nowCount < AllCount() ? CycleStatus::Download : CycleStatus::Result; }
    Routine DownloadCurrent();

    orvale::Scenarios scenarios;
    int nowCount = 0;
};

}  // namespace orvale
