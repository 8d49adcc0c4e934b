#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/ui_collider.h"
#include "runtime/ui/widgets.h"

namespace orvale {

// A button of the play panel. It is a control for pointers, and a hit area for the engine's gaze and controller ray.
class PanelButton final : public Component {
public:
    static constexpr float ENABLE = 1;
    static constexpr float DISABLE = 0.3f;

    static PanelButton& AddTo(Node& parent, const std::string& name, Box box, std::string label,
                              std::optional<Icon> icon = std::nullopt, ButtonKind kind = ButtonKind::Normal);

    // The panel runs one action a frame at most. A mouse is both kinds of pointer, and its one click would otherwise
    // also reach the button that takes this one's place.
    void SetAction(std::function<void()> action);
    // One that is not usable is dimmed, and takes no rays.
    void SetUsable(bool usable);
    void SetKind(ButtonKind kind) { SetButtonKind(*button, kind); }
    void Show(bool shown) { GetNode().SetActive(shown); }

private:
    void ShowFocus(bool value);

    Button* button = nullptr;
    UICollider* hitArea = nullptr;
    bool focused = false;
};

// Switches a hit area together with its box.
void EnableHitArea(UICollider& hitArea, bool enabled);

}  // namespace orvale
