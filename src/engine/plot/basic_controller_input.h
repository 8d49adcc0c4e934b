#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/enum_names.h"

namespace orvale::inline BV::inline Tessaryn {

namespace Enums::BasicController {

enum class Input { left, right, up, down, trigger, any, back };
constexpr auto NamesOf(Input) {
    using enum Input;
    return std::to_array<EnumName<Input>>({{left, "left"},
                                           {right, "right"},
                                           {up, "up"},
                                           {down, "down"},
                                           {trigger, "trigger"},
                                           {any, "any"},
                                           {back, "back"}});
}

// Became active in this frame, is active, became inactive in this frame.
enum class Action { down, press, up };
constexpr auto NamesOf(Action) {
    using enum Action;
    return std::to_array<EnumName<Action>>({{down, "down"}, {press, "press"}, {up, "up"}});
}

}  // namespace Enums::BasicController

// What a controller input does to the current plot.
struct ControllerAction {
    // "set_flag", "switch_flag", "remove_flag" or "call"; any other does nothing.
    std::string kind;
    // The flags or processes.
    std::vector<std::string> args;

    void Execute() const;
};

// A plot's controller bindings.
class BasicControllerInput {
public:
    using Input = Enums::BasicController::Input;
    using Action = Enums::BasicController::Action;

    void Set(Input input, Action action, ControllerAction value) { actions[{input, action}] = std::move(value); }
    void Set(Input input, Action action, std::string kind, std::vector<std::string> args) {
        Set(input, action, {std::move(kind), std::move(args)});
    }
    bool Contains(Input input, Action action) const { return actions.contains({input, action}); }
    void Remove(Input input, Action action) { actions.erase({input, action}); }
    void Clear() { actions.clear(); }

    // Nothing for a pair that is not bound.
    void Execute(Input input, Action action) const;

private:
    std::map<std::pair<Input, Action>, ControllerAction> actions;
};

}  // namespace orvale::inline BV::inline Tessaryn
