// The commands that steer the run of a scenario.

#include <algorithm>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/common.h"
#include "engine/plot/plot_manager.h"
#include "engine/plot/process.h"
#include "engine/services/memory.h"
#include "engine/services/restart_application.h"
#include "platform/text/letter_case.h"
#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {

// Holds its process until a time has passed, a command has ended or a flag is set; with "kind" "and", until all of
// those it names have come about.
class Wait final : public Command {
public:
    static constexpr std::string_view CommandKey = "wait";

    // The process is held until Clear runs, which happens only from OnStep, so even a wait that is
    // already over lasts until its first step.
    bool StopProcess() const override { return true; }
    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override {
        std::string key;
        // Words are read as pairs, with `key` holding the half-read one. "Time" "2" "flag" "Ready"
        // gives a waitTime of 2 and the flag "ready". An empty word where a key is due is passed
        // over, so the next word becomes the key, and a last key without a value is dropped.
        for (const std::string& word : Args()) {
            if (key.empty()) {
                key = ToLower(word);
            } else {
                // The exchange empties `key`, which makes the next word a key again.
                AddCondition(std::exchange(key, {}), ToLower(word));
            }
        }
    }

    // Repeated "command" and "flag" pairs add up, while a repeated "time" or "kind" replaces the
    // earlier one. Other keys are ignored, and a time that does not parse counts as 0.
    void AddCondition(std::string_view key, std::string value) {
        if (key == "command") {
            commandIds.push_back(std::move(value));
        } else if (key == "flag") {
            flags.push_back(std::move(value));
        } else if (key == "time") {
            waitTime = ParseFloat(value).value_or(0);
        } else if (key == "kind") {
            needsAll = value == "and";
        }
    }

    void OnStep() override {
        currentTime += Time().delta;
        if (IsOver()) Clear();
    }

    bool IsOver() const {
        const Plot& plot = CurrentPlot();
        const Process* process = plot.GetProcess(ProcessId());
        const auto isSet = [&](const std::string& flag) { return plot.GetFlag(flag); };
        const auto hasEnded = [&](const std::string& commandId) { return !process->Contains(commandId); };
        // Conditions that were not given hold by themselves here: a waitTime of 0 is reached at
        // once and all_of is true for an empty list. A process that is gone counts as having ended
        // its commands, and testing it first keeps hasEnded from using a null pointer.
        if (needsAll) {
            return currentTime >= waitTime && (!process || std::ranges::all_of(commandIds, hasEnded)) &&
                   std::ranges::all_of(flags, isSet);
        }
        // Here a condition that was not given must not count. Without the test for waitTime > 0, a
        // wait with only "flag" "go" would end on its first step, as currentTime is already at
        // least 0. If no condition is given at all, this stays false and the wait lasts as long as
        // its process.
        return (waitTime > 0 && currentTime >= waitTime) || (process && std::ranges::any_of(commandIds, hasEnded)) ||
               std::ranges::any_of(flags, isSet);
    }

    std::vector<std::string> commandIds;
    std::vector<std::string> flags;
    float waitTime = 0;
    float currentTime = 0;
    bool needsAll = false;
};

// Starts a process and lives as long as it does, so that a "wait" can watch it.
class Call final : public Command {
public:
    static constexpr std::string_view CommandKey = "call";

    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override {
        if (!Args().empty()) called = CurrentPlot().CreateProcess(Args().front());
    }
    // Also ends the command on its first step when there was no argument or no process came of it.
    void OnStep() override {
        if (!called) Clear();
    }

    Ref<Process> called;
};

// Acts on the first argument alone; further ones are ignored.
class DestroyProcess final : public Command {
public:
    static constexpr std::string_view CommandKey = "destroy_process";

private:
    void Initialize() override {
        if (!Args().empty()) CurrentPlot().DestroyProcess(Args().front());
    }
};

// Without an argument, it cancels an earlier choice.
class Next final : public Command {
public:
    static constexpr std::string_view CommandKey = "next";

private:
    void Initialize() override { Common::Instance().Plot->SetNextPlot(Args().empty() ? "" : Args().front()); }
};

class Exit final : public Command {
public:
    static constexpr std::string_view CommandKey = "exit";

private:
    // Only raises a mark on the plot; nothing is torn down at this point.
    void Initialize() override { CurrentPlot().ForceExit = true; }
};

class QuitApp final : public Command {
public:
    static constexpr std::string_view CommandKey = "quit_app";

private:
    void Initialize() override { World::Current().RequestQuit(); }
};

class RestartApp final : public Command {
public:
    static constexpr std::string_view CommandKey = "restart_app";

private:
    void Initialize() override { Utils::RestartApplication::Execute(); }
};

class Collect final : public Command {
public:
    static constexpr std::string_view CommandKey = "collect";

    // The routine outlasts Initialize, so the command has to stay until ExecuteCollect clears it.
    // A "wait" that names its command id can thus hold until the memory has been released.
    bool AutoDestroy() const override { return false; }

private:
    void Initialize() override { StartRoutine(ExecuteCollect()); }

    Routine ExecuteCollect() {
        std::ignore = co_await ReleaseUnusedMemory();
        Clear();
    }
};

}  // namespace Commands

void RegisterFlowCommands(CommandFactory& factory) {
    factory.Register<Commands::Wait, Commands::Call, Commands::DestroyProcess, Commands::Next, Commands::Exit,
                     Commands::QuitApp, Commands::RestartApp, Commands::Collect>();
}

}  // namespace orvale::inline BV::inline Tessaryn
