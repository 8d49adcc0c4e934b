/*
 * Builds the themed controls as child nodes that carry images, texts and components. Everything
 * rests on AddBox, which makes the child and gives it a place and a size; the rounded rectangle,
 * the label and the icon add something to draw, and the larger controls are put together from
 * those. Buttons, toggles, sliders and input fields first get their component, then have its
 * pointers set to the new parts, and end with a call that puts them into a starting state. That
 * call touches the parts, so it has to stay last.
 */
#include "runtime/ui/widgets.h"

#include <algorithm>

namespace orvale {
namespace {

// The empty box is only a start: Stretch ties the image to its parent's edges. A positive inset
// leaves a rim of the parent showing, a negative one reaches beyond it.
Image& AddBackground(Node& parent, std::string name, Color color, float radius, float inset = 0) {
    Image& image = AddRoundedRectangle(parent, std::move(name), {}, color, radius);
    image.GetNode().Stretch(Insets::All(inset));
    return image;
}

Text& AddFillingLabel(Node& parent, std::string name, std::string text, TextAnchor anchor, Insets margins) {
    Text& label = AddLabel(parent, std::move(name), {}, std::move(text), TextRole::Body, anchor);
    label.GetNode().Stretch(margins);
    return label;
}

// Both anchors sit at the middle of the parent's left edge, so the node keeps its distance from
// that edge when the parent's width changes.
void AnchorLeft(Node& node, float offset) {
    node.SetAnchors({0, 0.5f}, {0, 0.5f});
    node.SetLocalPosition({offset, 0, 0});
}

}  // namespace

Canvas& MakeWorldCanvas(Node& node, float distance, DrawLayer layer) {
    // Scale grows with distance, so a unit keeps its angle: at 2 metres it is 2 mm, at 3 metres 3
    // mm.
    node.SetLocalScale(Vec3(distance * Theme::kMetresPerUnitAtOneMetre));
    Canvas& canvas = node.Add<Canvas>(layer);
    canvas.planeDistance = distance;
    return canvas;
}

Node& AddWorldCanvas(Node& parent, std::string name, float distance, float yaw, float pitch, DrawLayer layer) {
    Node& node = parent.AddChild(std::move(name));
    node.SetLocalEuler({pitch, yaw, 0});
    // Needs the rotation set above, since it moves the node along its own forward direction.
    node.SetLocalPosition(node.LocalRotation() * kForward * distance);
    MakeWorldCanvas(node, distance, layer);
    return node;
}

Node& AddBox(Node& parent, std::string name, Box box) {
    Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition({box.centre, 0});
    node.SetSize(box.size);
    return node;
}

Image& AddRoundedRectangle(Node& parent, std::string name, Box box, Color color, float radius) {
    Image& image = AddBox(parent, std::move(name), box).Add<Image>(RoundedRectangleSprite(), Image::Fill::Sliced);
    // Scales the sprite's border to the wanted radius: if the border were 28 pixels, a radius of
    // 14 would give half a unit per pixel.
    image.unitsPerPixel = radius / image.sprite->border.left;
    image.color = color;
    return image;
}

Node& AddPanel(Node& parent, std::string name, Box box, PanelKind kind) {
    const Color color = kind == PanelKind::Raised ? Theme::kRaisedPanel : Theme::kPanel;
    // The outer rectangle is the edge. The background lies 2 units inside it with a radius of 28 -
    // 2 = 26, which keeps the rim equally wide around the corners.
    Node& panel = AddRoundedRectangle(parent, std::move(name), box, Theme::kPanelEdge, Theme::kPanelRadius).GetNode();
    AddBackground(panel, "Background", color, Theme::kPanelRadius - Theme::kEdgeWidth, Theme::kEdgeWidth);
    panel.Add<PanelShield>();
    return panel;
}

Text& AddLabel(Node& parent, std::string name, Box box, std::string text, TextRole role, TextAnchor anchor) {
    // Indexed by TextRole, so the sizes must stay in the order of its values.
    constexpr float kSizes[] = {Theme::kTitleSize, Theme::kHeadingSize, Theme::kBodySize, Theme::kCaptionSize};
    const bool bold = role == TextRole::Title || role == TextRole::Heading;
    const TextStyle style{.size = kSizes[static_cast<int>(role)],
                          .weight = bold ? FontWeight::Bold : FontWeight::Regular,
                          .anchor = anchor,
                          .shrinkToFit = true};
    Text& label = AddBox(parent, std::move(name), box).Add<Text>(std::move(text), style);
    label.color = role == TextRole::Caption ? Theme::kMutedText : Theme::kText;
    return label;
}

Image& AddIcon(Node& parent, std::string name, Box box, Icon icon, Color color) {
    Image& image = AddBox(parent, std::move(name), box).Add<Image>(IconSprite(icon));
    image.keepAspect = true;
    image.color = color;
    return image;
}

Button& AddButton(Node& parent, std::string name, Box box, std::string label, ButtonKind kind,
                  std::optional<Icon> icon) {
    Node& node = AddBox(parent, std::move(name), box);
    Button& button = node.Add<Button>();
    button.face = AddBackground(node, "Face", Theme::kControl, Theme::kControlRadius);
    Insets margins{Theme::kGap, 2, Theme::kGap, 2};
    if (icon) {
        button.icon = AddIcon(node, "Icon", {{}, Vec2(Theme::kIconSize)}, *icon);
        // An icon alone stays in the centre. Beside a label its centre is 16 + 40 / 2 = 36 units
        // from the left edge.
        if (!label.empty()) AnchorLeft(button.icon->GetNode(), Theme::kGap + Theme::kIconSize / 2);
        // The label then starts at 16 + 40 + 8 = 64, which is 8 units past the icon's right side
        // at 56.
        margins.left += Theme::kIconSize + Theme::kGap / 2;
    }
    // Made even when the text is empty, because SetButtonKind writes to the label without a check.
    button.label = AddFillingLabel(node, "Label", std::move(label), TextAnchor::MiddleCenter, margins);
    button.label->style.lineHeight = 1.15f;
    SetButtonKind(button, kind);
    return button;
}

Button& AddIconButton(Node& parent, std::string name, Box box, Icon icon, ButtonKind kind) {
    return AddButton(parent, std::move(name), box, "", kind, icon);
}

void SetButtonKind(Button& button, ButtonKind kind) {
    // Indexed by ButtonKind, so the order must match. Calling this again on a finished button
    // replaces its face colour, ink and weight together.
    constexpr Color kFaces[] = {Theme::kControl, Theme::kAccent, Theme::kDanger};
    const Color ink = kind == ButtonKind::Normal ? Theme::kText : Theme::kTextOnAccent;
    button.faceColor = kFaces[static_cast<int>(kind)];
    if (button.icon) button.icon->color = ink;
    button.label->color = ink;
    button.label->style.weight = kind == ButtonKind::Normal ? FontWeight::Regular : FontWeight::Bold;
}

Toggle& AddToggle(Node& parent, std::string name, Box box, std::string label) {
    constexpr float kSide = Theme::kIconSize;
    constexpr float kRadius = kSide / 4;
    Node& node = AddBox(parent, std::move(name), box);
    Toggle& toggle = node.Add<Toggle>();
    toggle.faceColor = Theme::kControl;
    toggle.face = AddRoundedRectangle(node, "Face", {{}, Vec2(kSide)}, toggle.faceColor, kRadius);
    AnchorLeft(toggle.face->GetNode(), kSide / 2);
    toggle.mark = AddBackground(toggle.face->GetNode(), "Mark", Theme::kAccent, kRadius).GetNode();
    // A child of the mark, not of the face, so that the accent square and its check show and hide
    // as one node.
    AddIcon(*toggle.mark, "Check", {{}, Vec2(kSide * 0.75f)}, Icon::Check, Theme::kTextOnAccent);
    toggle.label =
        AddFillingLabel(node, "Label", std::move(label), TextAnchor::MiddleLeft, {.left = kSide + Theme::kGap});
    toggle.SetOnSilently(false);
    return toggle;
}

Slider& AddSlider(Node& parent, std::string name, Box box) {
    constexpr float kTrackHeight = 12;
    constexpr float kHandleSide = 34;
    Node& node = AddBox(parent, std::move(name), box);
    Slider& slider = node.Add<Slider>();
    ProgressBar& track = AddProgressBar(node, "Track", {{}, {0, kTrackHeight}});
    // The track was made with no width of its own; these anchors span the slider from left to
    // right at mid-height, and the height stays 12.
    track.GetNode().SetAnchors({0, 0.5f}, {1, 0.5f});
    slider.fill = track.Fill();
    slider.faceColor = Theme::kAccent;
    // A radius of half the side makes the handle a circle.
    slider.face = AddRoundedRectangle(node, "Handle", {{}, Vec2(kHandleSide)}, slider.faceColor, kHandleSide / 2);
    slider.handle = slider.face->GetNode();
    slider.SetValueSilently(0);
    return slider;
}

InputField& AddInputField(Node& parent, std::string name, Box box, std::string placeholder, InputField::Echo echo) {
    constexpr Insets kMargins{20, 0, 20, 0};
    Node& node = AddBox(parent, std::move(name), box);
    InputField& field = node.Add<InputField>();
    field.echo = echo;
    AddBackground(node, "Edge", Theme::kPanelEdge, Theme::kControlRadius);
    // Reaches 1 unit beyond the edge, while the face added after it starts 2 units inside, so a
    // ring 3 units wide is left to see.
    field.focusRing = AddBackground(node, "FocusRing", Theme::kAccent, Theme::kControlRadius, -1).GetNode();
    field.faceColor = Theme::kWell;
    field.face =
        AddBackground(node, "Face", field.faceColor, Theme::kControlRadius - Theme::kEdgeWidth, Theme::kEdgeWidth);

    // Shares its margins and anchor with the label below, so typed text begins where the
    // placeholder stood.
    Text& hint = AddFillingLabel(node, "Placeholder", std::move(placeholder), TextAnchor::MiddleLeft, kMargins);
    hint.color = Theme::kMutedText.WithAlpha(0.7f);
    field.placeholder = hint.GetNode();

    field.label = AddFillingLabel(node, "Label", "", TextAnchor::MiddleLeft, kMargins);
    // Typed text keeps to one line at its full size, and tags in it are not taken for markup.
    field.label->style.wrap = field.label->style.shrinkToFit = field.label->style.markup = false;
    // A child of the label, so its offset counts from the left edge of the text area and not of
    // the field.
    field.caret = AddBox(field.label->GetNode(), "Caret", {{}, {3, Theme::kBodySize * 1.2f}});
    field.caret->Add<Image>().color = Theme::kAccent;
    AnchorLeft(*field.caret, 0);
    field.SetText("");
    return field;
}

void ProgressBar::SetFraction(float value) {
    // The fill's right anchor is the only store of the value, and Fraction() reads it back: 1.7
    // becomes 1 and -0.2 becomes 0. NaN fails the comparison and so takes the 0, where std::min
    // alone would let it through.
    Fill().SetAnchors({0, 0}, {value > 0 ? std::min(value, 1.f) : 0, 1});
}

ProgressBar& AddProgressBar(Node& parent, std::string name, Box box) {
    Node& track = AddRoundedRectangle(parent, std::move(name), box, Theme::kControl, box.size.y / 2).GetNode();
    // Has to be the track's first child, since ProgressBar::Fill() finds it by that place.
    AddBackground(track, "Fill", Theme::kAccent, box.size.y / 2);
    ProgressBar& bar = track.Add<ProgressBar>();
    bar.SetFraction(0);
    return bar;
}

}  // namespace orvale
