#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/commands/command.h"

namespace orvale::inline BV::inline Tessaryn {

// Makes commands by key. Each family of commands has a function that registers its classes: the engine's are called
// from RegisterEngineCommands, those of later folders from start-up.
class CommandFactory : public Component {
public:
    // Each class under its `CommandKey`, replacing an earlier one.
    template <std::derived_from<Command>... Classes>
    void Register() {
        (templates.insert_or_assign(std::string(Classes::CommandKey), &AddTo<Classes>), ...);
    }

    // A command on a new child of `parent`, not yet started; none for an unknown key. Letter case matters.
    Command* Create(std::string_view key, Node& parent) const;
    std::vector<std::string> Keys() const;

private:
    using Template = Command& (*)(Node&);

    template <class Class>
    static Command& AddTo(Node& node) {
        return node.Add<Class>();
    }

    std::map<std::string, Template, std::less<>> templates;
};

}  // namespace orvale::inline BV::inline Tessaryn
