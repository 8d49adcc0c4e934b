// The commands that time and record a trainee's answers.

#include <algorithm>
#include <array>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/key_value_command.h"
#include "engine/common.h"
#include "engine/neighbours.h"
#include "engine/services/stopwatch_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {

// Takes the trainee's score from the current plot's parameter named by "value_id" and the time
// from the stopwatch named by "watch_id", then passes both on as one answer. All of it happens
// within Initialize, so the command goes at the end of its frame.
class SelectAnswer final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "select_answer";

private:
    void OnInitialize(const Arguments& args) override {
        Log::Debug("SelectAnswer OnInitialize : ");
        // Only presence is checked here, and a key with an empty value counts as present. The
        // names must be lower case, because KeyValueCommand lower-cases the keys before they are
        // compared exactly.
        constexpr std::array kRequired{"value_id", "question_id", "answer_id", "min", "max", "watch_id"};
        if (std::ranges::all_of(kRequired, [&](const char* key) { return args.Contains(key); })) {
            Record(args);
        } else {
            Log::Debug("SelectAnswer OnInitialize : 引数不足");
        }
        Log::Debug("SelectAnswer : ");
    }

    static void Record(const Arguments& args) {
        const auto questionId = args.Integer("question_id");
        const auto answerId = args.Integer("answer_id");
        const auto min = args.Number("min");
        const auto max = args.Number("max");
        // Present keys may still hold text that is no number. With "min" "abc", for instance, min
        // is none and the answer is dropped without a log line.
        if (!questionId || !answerId || !min || !max) return;
        neighbours::RecordAnswer({.questionId = *questionId,
                                  .answerId = *answerId,
                                  .point = CurrentPlot().GetParameter(args.Get("value_id")),
                                  .min = *min,
                                  .max = *max,
                                  .elapsedSeconds = Common::Instance().Stopwatch->GetSeconds(args.Get("watch_id"))});
    }
};

// The stopwatch operation is a template argument, so a derived command adds nothing but its key.
// Without "watch_id" the command does nothing. The id arrives lower-cased, as it does in
// SelectAnswer, so "Quiz" and "quiz" name the same watch.
template <void (StopwatchManager::*Operate)(const std::string&)>
class StopwatchCommand : public KeyValueCommand {
    void OnInitialize(const Arguments& args) final {
        if (const std::string* watchId = args.Find("watch_id")) (Common::Instance().Stopwatch->*Operate)(*watchId);
    }
};

struct StopwatchStart final : StopwatchCommand<&StopwatchManager::StartWatch> {
    static constexpr std::string_view CommandKey = "stopwatch_start";
};

struct StopwatchStop final : StopwatchCommand<&StopwatchManager::StopWatch> {
    static constexpr std::string_view CommandKey = "stopwatch_stop";
};

}  // namespace Commands

void RegisterAnswerCommands(CommandFactory& factory) {
    factory.Register<Commands::SelectAnswer, Commands::StopwatchStart, Commands::StopwatchStop>();
}

}  // namespace orvale::inline BV::inline Tessaryn
