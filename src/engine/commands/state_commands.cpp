// The commands that change the plot's flags and parameters. One whose arguments do not fit does nothing.

#include <span>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/key_value_command.h"
#include "engine/neighbours.h"
#include "engine/plot/plot_value_update_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace Commands {

// Applies one operation of the plot to each of its arguments.
template <auto Operation>
class ForEachName : public Command {
    void Initialize() final {
        for (const std::string& name : Args()) (CurrentPlot().*Operation)(name);
    }
};

struct SetFlag final : ForEachName<&Plot::SetFlag> {
    static constexpr std::string_view CommandKey = "set_flag";
};

struct RemoveFlag final : ForEachName<&Plot::RemoveFlag> {
    static constexpr std::string_view CommandKey = "remove_flag";
};

struct SwitchFlag final : ForEachName<&Plot::SwitchFlag> {
    static constexpr std::string_view CommandKey = "switch_flag";
};

struct SetGlobalValue final : ForEachName<&Plot::SetGlobalParameter<float>> {
    static constexpr std::string_view CommandKey = "set_global_value";
};

struct RemoveGlobalValue final : ForEachName<&Plot::RemoveGlobalParameter<float>> {
    static constexpr std::string_view CommandKey = "remove_global_value";
};

// The arguments are the id of a set of texts, then at least one item.
class HashCommand : public Command {
protected:
    virtual void Change(const std::string& setId, std::span<const std::string> items) = 0;

private:
    void Initialize() final {
        if (Args().size() >= 2 && !Args().front().empty()) Change(Args().front(), std::span(Args()).subspan(1));
    }
};

class SetHash final : public HashCommand {
public:
    static constexpr std::string_view CommandKey = "set_hash";

private:
    void Change(const std::string& setId, std::span<const std::string> items) override {
        SetOfTexts set = CurrentPlot().GetParameter<SetOfTexts>(setId);
        if (!set) set = std::make_shared<SetOfTexts::element_type>();
        for (const std::string& item : items) {
            if (!item.empty()) set->insert(item);
        }
        CurrentPlot().SetParameter<SetOfTexts>(setId, std::move(set));
    }
};

class RemoveHash final : public HashCommand {
public:
    static constexpr std::string_view CommandKey = "remove_hash";

private:
    void Change(const std::string& setId, std::span<const std::string> items) override {
        const SetOfTexts set = CurrentPlot().GetParameter<SetOfTexts>(setId);
        if (!set) return;
        for (const std::string& item : items) set->erase(item);
    }
};

class SetString final : public Command {
public:
    static constexpr std::string_view CommandKey = "set_string";

private:
    void Initialize() override {
        if (Args().size() == 2) CurrentPlot().SetParameter<TextParameter>(Args()[0], Args()[1]);
    }
};

class RemoveString final : public Command {
public:
    static constexpr std::string_view CommandKey = "remove_string";

private:
    void Initialize() override {
        for (const std::string& key : Args()) {
            if (!key.empty()) CurrentPlot().RemoveParameter<TextParameter>(key);
        }
    }
};

// When the course marks "flag_id" true, every argument becomes a flag as it is written, the keys too.
class CheckFlag final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "check_flag";

private:
    void OnInitialize(const Arguments& args) override {
        const std::string flagId = args.Get("flag_id");
        const bool marked = neighbours::CourseCommandFlag(flagId);
        Log::Debug("flag : {} / {}", flagId, marked ? "True" : "False");
        if (!marked) return;
        for (const std::string& word : Args()) {
            Log::Debug("flag : {}", word);
            CurrentPlot().SetFlag(word);
        }
    }
};

// Sets or adds to a number. With "flag", the value is instead a rate per second that applies while the flag is set;
// with "play_count", the number becomes which play of the scenario this is.
class SetValue final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_value";

private:
    void OnInitialize(const Arguments& args) override {
        const std::string* valueId = args.Find("value_id");
        const std::optional<float> value = args.Number("value");
        if (!valueId || !value) return;

        Plot& plot = CurrentPlot();
        if (args.Contains("flag")) {
            SetRate(*valueId, *value, args);
        } else if (args.Contains("play_count")) {
            plot.SetParameter(*valueId, static_cast<float>(neighbours::CurrentScenario().playCount) + 1);
        } else {
            const float base = args.Boolean("add").value_or(false) ? plot.GetParameter(*valueId) : 0;
            plot.SetParameter(*valueId, Bounded(base + *value, args));
        }
    }

    static void SetRate(const std::string& valueId, float rate, const Arguments& args) {
        PlotValueUpdateManager& updates = *PlotValueUpdateManager::Instance();
        updates.SetUpdate(valueId, args.Get("flag"), rate);
        if (const auto min = args.Number("min")) updates.SetMin(valueId, *min);
        if (const auto max = args.Number("max")) updates.SetMax(valueId, *max);
    }

    // The lower bound wins where the two cross.
    static float Bounded(float value, const Arguments& args) {
        if (const auto min = args.Number("min"); min && value < *min) return *min;
        if (const auto max = args.Number("max"); max && value > *max) return *max;
        return value;
    }
};

}  // namespace Commands

void RegisterStateCommands(CommandFactory& factory) {
    using namespace Commands;
    factory.Register<SetFlag, RemoveFlag, SwitchFlag, SetGlobalValue, RemoveGlobalValue, SetHash, RemoveHash, SetString,
                     RemoveString, CheckFlag, SetValue>();
}

}  // namespace orvale::inline BV::inline Tessaryn
