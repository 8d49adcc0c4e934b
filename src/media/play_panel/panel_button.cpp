/*
 * Builds a button that pointers and the gaze ray can both press. A pointer's click is passed on to
 * the hit area, so both kinds end in the one action set there, and focus on the hit area is shown
 * with the control's own pointer-over look.
 */
#include "media/play_panel/panel_button.h"

#include "runtime/scene/world.h"

namespace orvale {
namespace {

struct LastPanelAction {
    std::optional<std::uint64_t> frame;
};

}  // namespace

PanelButton& PanelButton::AddTo(Node& parent, const std::string& name, Box box, std::string label,
                                std::optional<Icon> icon, ButtonKind kind) {
    // A hit area takes its size from its parent.
    PanelButton& made = AddBox(parent, name, box).Add<PanelButton>();
    made.button = &AddButton(made.GetNode(), "Button", {.size = box.size}, std::move(label), kind, icon);
    made.hitArea = &made.button->GetNode().Add<UICollider>();
    made.button->OnClick.Subscribe([&made] { made.hitArea->Click(); });
    made.hitArea->OnFocus.Subscribe([&made](bool value) { made.ShowFocus(value); });
    return made;
}

void PanelButton::SetAction(std::function<void()> action) {
    // The last frame is shared by the panel's buttons: after one acts in frame 100, a click on
    // another in frame 100 is dropped, and one in frame 101 acts.
    hitArea->OnClickedAction = [action = std::move(action)] {
        if (std::exchange(State<LastPanelAction>().frame, Time().frame) != Time().frame) action();
    };
}

void PanelButton::SetUsable(bool usable) {
    EnableHitArea(*hitArea, usable);
    GetNode().SetGroupOpacity(usable ? ENABLE : DISABLE);
    if (!usable) ShowFocus(false);
}

void PanelButton::ShowFocus(bool value) {
    // Repeated reports of the same focus are swallowed, so entering and leaving stay paired.
    if (std::exchange(focused, value) != value) value ? button->PointerEntered() : button->PointerLeft();
}

void EnableHitArea(UICollider& hitArea, bool enabled) {
    hitArea.SetEnabled(enabled);
    hitArea.Box().SetEnabled(enabled);
}

}  // namespace orvale
