/*
 * Steps through a process record against its own clock. OnStep() advances the time unless the
 * process is held, and DispatchDueCommands() creates each due command whose flag conditions are
 * met. A command that holds the process or carries an id is watched until it ends, when
 * OnCompleteCommand() frees its id and the hold.
 */
#include "engine/plot/process.h"

#include "engine/commands/command_factory.h"
#include "engine/common.h"
#include "engine/neighbours.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {

Process::Process(std::string plotId, std::shared_ptr<const Data::Process> record)
    : plotId(std::move(plotId)), record(std::move(record)) {}

bool Process::IsStopProcess() const {
    if (Settings::Get().TrainingMode == Constants::ClientTrainingMode::Group && neighbours::IsPausedByTrainer()) {
        Log::Debug("送信フラグでポーズ");
        return true;
    }
    return static_cast<bool>(holder);
}

void Process::Clear() {
    // The node lasts until the end of the frame, so a second call can still come.
    if (std::exchange(cleared, true)) return;
    for (Command* command : GetNode().FindAll<Command>()) command->Clear();
    GetNode().Destroy();
}

void Process::OnStep() {
    if (cleared) return;
    if (IsComplete()) return Clear();
    if (IsStopProcess()) return;
    time += Time().delta;
    DispatchDueCommands();
}

void Process::DispatchDueCommands() {
    // Checked anew for each command, as the last one may hold the process. With times 0, 5 and 2,
    // the third waits for the second and both start at 5.
    while (!IsComplete() && !IsStopProcess() && record->commands[index].time <= time) {
        const Data::Command& due = record->commands[index++];
        if (!CurrentPlot().Skip(due.required, due.ignore)) CreateCommand(due);
    }
}

void Process::CreateCommand(const Data::Command& data) {
    Command* command = Common::Instance().CommandFactory->Create(data.kind, GetNode());
    if (!command) return;
    // Points to one command but shares ownership of the whole record, keeping the data alive.
    command->SetData(plotId, ProcessId(), {record, &data});
    const bool holds = command->StopProcess();
    // A command already hidden here has ended before the subscription, so as holder it would never
    // release the process.
    if (!command->Shown() || (data.commandId.empty() && !holds)) return;
    command->OnComplete.Subscribe(*this, [this](const Command& ended) { OnCompleteCommand(ended); });
    if (!data.commandId.empty()) liveCommandIds.insert(data.commandId);
    if (holds) holder = command;
}

void Process::OnCompleteCommand(const Command& command) {
    const std::string& commandId = command.CommandId();
    liveCommandIds.erase(commandId);
    // The end of another command with the holder's id releases the process too.
    const bool sharesHoldersId = holder && !commandId.empty() && holder->CommandId() == commandId;
    if (holder == &command || sharesHoldersId) holder = nullptr;
}

}  // namespace orvale::inline BV::inline Tessaryn
