#include "sharing/panel/tile_button.h"

#include "sharing/panel/communication_ui.h"

namespace orvale {

PanelButton& AddTileButton(Node& parent, const std::string& name, Box box, Icon icon, ButtonKind kind,
                           std::function<void()> action) {
    constexpr float kIconShare = 0.66f;
    PanelButton& button = PanelButton::AddTo(parent, name, box, "", std::nullopt, kind);
    const Color color = kind == ButtonKind::Normal ? Theme::kText : Theme::kTextOnAccent;
    AddIcon(button.GetNode(), "Icon", {.size = Vec2(box.size.y * kIconShare)}, icon, color);
    button.SetAction([action = std::move(action)] {
        CommunicationUI::Instance()->PlayClickSound();
        action();
    });
    return button;
}

}  // namespace orvale
