/*
 * Builds the menus' shared pieces by adding child nodes to a parent that the caller gives. Boxes
 * are placed by their centre, with y growing upwards, and the helpers cut columns and side parts
 * out of them. A row is made first and marked afterwards, as often as the choice changes.
 */
#include "frontend/widgets/menu_widgets.h"

#include <cmath>

#include "content/resources/resource_manager.h"
#include "content/theme/texture_ref.h"

namespace orvale {
namespace {

class Spinner : public Component {
    void OnStep() override {
        constexpr double kDegreesPerSecond = 300;
        // Worked out from the clock instead of added up, so spinners turn in step, once in 1.2
        // seconds.
        GetNode().SetLocalEuler({0, 0, -std::fmod(Time().now * kDegreesPerSecond, 360)});
    }
};

}  // namespace

// With the top at 50, a height of 20 and a gap of 10 give a box centred at 40 and move the top to
// 20. The area's lower edge is not checked, so callers must size their boxes to fit.
Box Column::Next(float height, float gapBelow) {
    const Box box{{area.centre.x, top - height / 2}, {area.size.x, height}};
    top -= height + gapBelow;
    return box;
}

// Keeps the left edge: 40 cut from a width of 100 around 0 is centred at -30 and spans -50 to -10.
Box LeftOf(Box box, float width) {
    return {{box.centre.x - (box.size.x - width) / 2, box.centre.y}, {width, box.size.y}};
}

Box RightOf(Box box, float width) {
    return {{box.centre.x + (box.size.x - width) / 2, box.centre.y}, {width, box.size.y}};
}

Node& AddMenuPanel(Node& parent, Box box) {
    return AddPanel(parent, "Canvas", box);
}

void AddBrand(Node& parent, Box box) {
    if (TexturePtr logo = TextureRef::Get().GetTexture("logo")) {
        AddBox(parent, "Logo", box).Add<RawImage>(std::move(logo)).keepAspect = true;
        return;
    }
    const float side = box.size.y;
    Node& mark = AddRoundedRectangle(parent, "Mark", LeftOf(box, side), Theme::kAccent, side / 4).GetNode();
    AddIcon(mark, "Goggles", {{}, Vec2(side * 0.72f)}, Icon::Goggles, Theme::kTextOnAccent);
    AddLabel(parent, "Product", RightOf(box, box.size.x - side - Theme::kGap), "Orvale", TextRole::Title,
             TextAnchor::MiddleLeft);
}

Text& AddFooter(Node& parent, Box box, TextAnchor anchor) {
    return AddLabel(parent, "footer", box, ResourceManager::Get().Footer(), TextRole::Caption, anchor);
}

Node& AddSpinner(Node& parent, Box box) {
    Node& node = AddIcon(parent, "Spinner", box, Icon::Ring, Theme::kControl).GetNode();
    Image& arc = AddIcon(node, "Arc", {{}, box.size}, Icon::Ring, Theme::kAccent);
    arc.fill = Image::Fill::Radial;
    arc.fillAmount = 0.3f;
    node.Add<Spinner>();
    return node;
}

Button& AddMenuRow(Node& parent, std::string name, Box box, Icon icon, std::string label, std::string explanation) {
    constexpr float kIndent = 24;
    constexpr float kTextLeft = kIndent + Theme::kIconSize + Theme::kGap;
    Button& row = AddButton(parent, std::move(name), box, std::move(label), ButtonKind::Normal, icon);
    row.icon->GetNode().SetLocalPosition({kIndent + Theme::kIconSize / 2, 0, 0});
    row.label->style.anchor = TextAnchor::MiddleLeft;
    Insets margins{.left = kTextLeft, .right = Theme::kGap};
    if (!explanation.empty()) {
        Insets lower = margins;
        // The two texts meet at the middle: in a row 100 high the label's area ends at 50 and the
        // explanation starts at 58.
        lower.top = box.size.y / 2 + 8;
        AddLabel(row.GetNode(), "Explanation", {}, std::move(explanation), TextRole::Caption, TextAnchor::UpperLeft)
            .GetNode()
            .Stretch(lower);
        row.label->style.anchor = TextAnchor::LowerLeft;
        margins.bottom = box.size.y / 2;
    }
    row.label->GetNode().Stretch(margins);
    return row;
}

void MarkChosen(Button& row, bool chosen) {
    constexpr float kTint = 0.3f;
    // Both states set the same four properties, so a row can be unmarked again; the icon it was
    // made with is replaced.
    row.icon->sprite = IconSprite(chosen ? Icon::Check : Icon::Ring);
    row.icon->color = chosen ? Theme::kAccent : Theme::kMutedText;
    row.faceColor = chosen ? Mix(Theme::kRaisedPanel, Theme::kAccent, kTint) : Theme::kRaisedPanel;
    row.label->style.weight = chosen ? FontWeight::Bold : FontWeight::Regular;
}

}  // namespace orvale
