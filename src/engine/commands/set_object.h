#pragma once

#include <optional>
#include <string>

#include "engine/commands/general_key.h"
#include "engine/commands/key_value_command.h"

namespace orvale::inline BV::inline Tessaryn::Commands {

// A command that acts on models when it has "model_id", and then on UI when it has "ui_kind". A name or an id that is
// not given is passed on empty.
class SetObject : public KeyValueCommand {
protected:
    void OnInitialize(const Arguments& args) override {
        using namespace Const::GeneralKey;
        if (const std::string* modelId = args.Find(ModelId)) ExecuteModel(args, *modelId, args.Get(Name));
        if (const std::string* kind = args.Find(UIKind)) ExecuteUI(args, *kind, args.Get(PanelId), args.Get(ItemId));
    }

    // An empty name stands for the instances themselves.
    static std::optional<std::string> NamedPart(const std::string& name) {
        return name.empty() ? std::nullopt : std::optional(name);
    }

    virtual void ExecuteModel(const Arguments& args, const std::string& modelId, const std::string& name) = 0;
    virtual void ExecuteUI(const Arguments& args, const std::string& kind, const std::string& panelId,
                           const std::string& itemId) = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn::Commands
