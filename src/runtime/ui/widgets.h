#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/physics/collider.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/controls.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/shapes.h"
#include "runtime/ui/theme.h"

// The themed pieces that every screen is built from. Each adds a child of that name to `parent`.
namespace orvale {

// A rectangle in UI units: its centre from the parent's centre (y up), and its size.
struct Box {
    Vec2 centre{0};
    Vec2 size{0};
};

enum class TextRole { Title, Heading, Body, Caption };
enum class ButtonKind { Normal, Primary, Danger };
enum class PanelKind { Normal, Raised };

// Makes `node` a canvas whose units look as the theme intends from `distance` metres. It is not moved.
Canvas& MakeWorldCanvas(Node& node, float distance, DrawLayer layer = DrawLayer::WorldUi);
// A canvas that stands `distance` metres from the parent's origin and faces it; yaw and pitch say in which direction.
Node& AddWorldCanvas(Node& parent, std::string name, float distance, float yaw = 0, float pitch = 0,
                     DrawLayer layer = DrawLayer::WorldUi);

// Draws nothing; for grouping.
Node& AddBox(Node& parent, std::string name, Box box);
Image& AddRoundedRectangle(Node& parent, std::string name, Box box, Color color, float radius = Theme::kControlRadius);
// Stops pointers, and does nothing else.
class PanelShield : public BoxCollider {};
// Pointers do not reach through it.
Node& AddPanel(Node& parent, std::string name, Box box, PanelKind kind = PanelKind::Normal);
// Wraps, and shrinks when it still does not fit.
Text& AddLabel(Node& parent, std::string name, Box box, std::string text, TextRole role = TextRole::Body,
               TextAnchor anchor = TextAnchor::MiddleCenter);
Image& AddIcon(Node& parent, std::string name, Box box, Icon icon, Color color = Theme::kText);

// With a label and an icon, the icon stands at the left.
Button& AddButton(Node& parent, std::string name, Box box, std::string label, ButtonKind kind = ButtonKind::Normal,
                  std::optional<Icon> icon = std::nullopt);
Button& AddIconButton(Node& parent, std::string name, Box box, Icon icon, ButtonKind kind = ButtonKind::Normal);
// For a button that shows whether it is the chosen one.
void SetButtonKind(Button& button, ButtonKind kind);

// A check box with its label to the right.
Toggle& AddToggle(Node& parent, std::string name, Box box, std::string label);
Slider& AddSlider(Node& parent, std::string name, Box box);
InputField& AddInputField(Node& parent, std::string name, Box box, std::string placeholder,
                          InputField::Echo echo = InputField::Echo::Plain);

// A track, filled from the left.
class ProgressBar : public Component {
public:
    // Held to 0 to 1; NaN is 0.
    void SetFraction(float value);
    float Fraction() const { return Fill().Anchors().max.x; }
    Node& Fill() const { return *GetNode().FirstChild(); }
};

ProgressBar& AddProgressBar(Node& parent, std::string name, Box box);

}  // namespace orvale
