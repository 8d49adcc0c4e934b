// The commands that build and drive a scenario's UI, and those that bind the controller. One whose arguments do not
// fit does nothing.

#include <cmath>
#include <optional>

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/commands/general_key.h"
#include "engine/commands/set_object.h"
#include "engine/commands/timed_change.h"
#include "engine/common.h"
#include "engine/models/plot_model_manager.h"
#include "engine/ui/text_format.h"
#include "engine/ui/ui_hide_and_focus.h"
#include "engine/ui/ui_manager.h"
#include "engine/ui/ui_text.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

namespace GeneralKey = Const::GeneralKey;

// Dereferences without a check, so Common must hold its UI manager before a command that calls
// this runs.
UIManager& UI() {
    return *Common::Instance().UI;
}

// Of the items that "ui_kind" and "item_id" name, those of one kind.
template <class Kind>
std::vector<Kind*> NamedItems(const Arguments& args) {
    // Stays empty when the kind has no controller or no item has the id, so callers loop over the
    // result without a check of their own.
    std::vector<Kind*> items;
    if (const UIController* controller = UIManager::GetController(args)) {
        for (UIItem* item : controller->GetItems(args.Get(GeneralKey::ItemId))) {
            // One id may belong to items of several kinds, in one panel or in many. Those that are
            // not of the wanted kind are passed over.
            if (auto* ofKind = dynamic_cast<Kind*>(item)) items.push_back(ofKind);
        }
    }
    return items;
}

template <NamedEnum Enum>
std::optional<Enum> ParseNameOrNumber(std::string_view text) {
    // A number is turned into the name of its enumerator first, so both ways of writing an input
    // go through the same parse by name.
    const std::optional<int> number = ParseInt(text);
    return ParseEnum<Enum>(number ? NameOf(static_cast<Enum>(*number)) : text);
}

}  // namespace

namespace Commands {

class CreatePanel final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "create_panel";

private:
    void OnInitialize(const Arguments& args) override { UI().CreatePanel(args); }
};

class DestroyPanel final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "destroy_panel";

private:
    void OnInitialize(const Arguments& args) override { UI().DestroyPanel(args); }
};

class CreateUI final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "create_ui";

private:
    void OnInitialize(const Arguments& args) override { UI().CreateItem(args); }
    // False for the text entry alone. For other keys, the item's type and name among them, it
    // answers true.
    bool IsLowerKey(std::string_view key) const override { return key != GeneralKey::TextValue; }
};

class DestroyUI final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "destroy_ui";

private:
    void OnInitialize(const Arguments& args) override { UI().DestroyItem(args); }
};

class SetText final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_text";
    static constexpr std::string_view ArgsFormat = "args";

private:
    // The kind, the item and the text. Only a command with more than these is formatted.
    static constexpr std::size_t kPlainEntries = 3;

    void OnInitialize(const Arguments& args) override {
        std::string text = args.Get(GeneralKey::TextValue);
        // With three entries or fewer the text is shown exactly as written, so braces in it need
        // no doubling. From the fourth entry on it goes through FormatText, where "{{" becomes one
        // brace.
        if (args.Count() > kPlainEntries) text = FormatText(text, CollectValues(args));
        for (UIText* item : NamedItems<UIText>(args)) item->SetText(text);
    }

    // Needs more than kPlainEntries entries. The subtraction is unsigned, so with fewer it would
    // wrap round to a huge count; OnInitialize checks this before the call.
    static std::vector<float> CollectValues(const Arguments& args) {
        std::vector<float> values;
        // Five entries leave two for values, so i runs over 0 and 1 and the keys "args0" and
        // "args1" are looked up. Each entry holds the id of a plot parameter, not the number
        // itself.
        for (std::size_t i = 0; i < args.Count() - kPlainEntries; ++i) {
            if (const std::string* id = args.Find(std::string(ArgsFormat) + std::to_string(i)))
                values.push_back(CurrentPlot().GetParameter(*id));
        }
        return values;
    }
};

class SetImage final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "set_image";

private:
    void OnInitialize(const Arguments& args) override {
        // Looked up once, before the loop, so that all the items found share one sprite.
        const SpritePtr sprite = UI().GetImageSprite(args.Get(GeneralKey::Name));
        for (UIImage* item : NamedItems<UIImage>(args)) item->Image().sprite = sprite;
    }
};

// Fades a whole panel from the opacity it has now to "value" over "time". OnInitialize records
// both ends, and Apply sets the opacity for the progress it is given.
class SetPanelAlpha final : public TimedChange {
public:
    static constexpr std::string_view CommandKey = "set_panel_alpha";

private:
    void OnInitialize(const Arguments& args) override {
        const UIController* controller = UIManager::GetController(args);
        const UIPanel* named = controller ? controller->GetPanel(args.Get(GeneralKey::PanelId)) : nullptr;
        const std::optional<float> value = args.Number(GeneralKey::Value);
        // Without a panel or a target value the change never begins, and the panel keeps its
        // opacity.
        if (!named || !value) return;
        panel = named->GetNode();
        // Read from the node and not taken as 1, so a fade that follows an unfinished one goes on
        // from where that one stands.
        start = panel->GroupOpacity();
        end = *value;
        // Comes last, since Apply works from panel, start and end. A missing time counts as 0.
        Begin(args.Number(GeneralKey::Time).value_or(0));
    }

    void Apply(float progress) override {
        // The panel may be destroyed while the change is under way, so the reference is tested at
        // each call before it is used.
        if (!panel) return Clear();
        // The clamp works on the result, not on the target. From 0 to 2 the opacity is already 1
        // at progress 0.5 and stays there; from 1 to 0 it is 0.75 at progress 0.25.
        panel->SetGroupOpacity(std::clamp(std::lerp(start, end, progress), 0.f, 1.f));
    }

    Ref<Node> panel;
    float start = 0;
    float end = 0;
};

class AttachButton final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "attach_button";
    static constexpr std::string_view OneShot = "one_shot";

private:
    void OnInitialize(const Arguments& args) override {
        UIController* controller = UIManager::GetController(args);
        const std::string* processId = args.Find(GeneralKey::ProcessId);
        // The process id must be present, but "one_shot" may be left out and then counts as false.
        // Passing a string picks the overload of AttachButton that takes a process id rather than
        // a function.
        if (controller && processId)
            controller->AttachButton(args.Get(GeneralKey::ItemId), *processId, args.Boolean(OneShot).value_or(false));
    }
};

class RemoveButton final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "remove_button";

private:
    void OnInitialize(const Arguments& args) override {
        if (UIController* controller = UIManager::GetController(args))
            controller->RemoveButton(args.Get(GeneralKey::ItemId));
    }
};

class HideUntilFocus final : public KeyValueCommand {
public:
    static constexpr std::string_view CommandKey = "hide_until_focus";

private:
    void OnInitialize(const Arguments& args) override {
        // GetItem gives a single item, the first match in the oldest panel that has one, so
        // namesakes elsewhere stay as they are. GetOrAdd keeps a repeated command from adding a
        // second component to the node.
        if (UIItem* item = UIManager::GetItem(args)) item->GetNode().GetOrAdd<UIHideAndFocus>();
    }
};

// Shows or hides by the state of "flag", or else by "value".
class SetActive final : public SetObject {
public:
    static constexpr std::string_view CommandKey = "set_active";

private:
    void OnInitialize(const Arguments& args) override {
        const std::string* flag = args.Find(GeneralKey::Flag);
        // When "flag" is given, "value" is not read at all, even if the flag yields no state.
        const std::optional<bool> state = flag ? CurrentPlot().GetFlag(*flag) : args.Boolean(GeneralKey::Value);
        if (!state) return;
        // ExecuteModel and ExecuteUI read this field, so it has to be set before the base class
        // takes over.
        result = *state;
        SetObject::OnInitialize(args);
    }

    void ExecuteModel(const Arguments&, const std::string& modelId, const std::string& name) override {
        for (Node* part : PlotModelParts(modelId, NamedPart(name))) part->SetActive(result);
    }

    void ExecuteUI(const Arguments&, const std::string& kind, const std::string& panelId,
                   const std::string& itemId) override {
        const UIController* controller = UIManager::GetController(kind);
        if (!controller) return;
        // The panel and the items are looked up separately: the items are sought in all panels of
        // the controller, not just in the one named here.
        if (UIPanel* panel = controller->GetPanel(panelId)) panel->GetNode().SetActive(result);
        for (UIItem* item : controller->GetItems(itemId)) item->GetNode().SetActive(result);
    }

    bool result = false;
};

// The arguments are the input, what it does, the kind of action, then that action's own.
class SetBasicInput final : public Command {
public:
    static constexpr std::string_view CommandKey = "set_basic_input";

private:
    void Initialize() override {
        const std::vector<std::string>& args = Args();
        // The first three arguments are read by index below, so fewer cannot be accepted.
        if (args.size() < 3) return;
        const auto input = ParseNameOrNumber<BasicControllerInput::Input>(args[0]);
        const auto action = ParseNameOrNumber<BasicControllerInput::Action>(args[1]);
        // With exactly three arguments the range from begin() + 3 is empty and the action gets
        // none of its own; with five it gets the last two. An input or action that does not parse
        // leaves the bindings untouched.
        if (input && action) CurrentPlot().BasicInput.Set(*input, *action, args[2], {args.begin() + 3, args.end()});
    }
};

class ClearBasicInput final : public Command {
public:
    static constexpr std::string_view CommandKey = "clear_basic_input";

private:
    void Initialize() override { CurrentPlot().BasicInput.Clear(); }
};

}  // namespace Commands

// A new command class has to be added to this list to reach the factory.
void RegisterUICommands(CommandFactory& factory) {
    using namespace Commands;
    factory.Register<CreatePanel, DestroyPanel, CreateUI, DestroyUI, SetText, SetImage, SetPanelAlpha, AttachButton,
                     RemoveButton, SetActive, HideUntilFocus, SetBasicInput, ClearBasicInput>();
}

}  // namespace orvale::inline BV::inline Tessaryn
