#include "engine/dialogs/dialog_window.h"

#include <algorithm>

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr float kMargin = 48;
constexpr float kSectionGap = 36;
constexpr float kTitleHeight = 56;
constexpr Vec2 kRuleSize{72, 4};
// A longer message is set smaller, so that the buttons stay in view; one that is still too long at the smallest size is
// cut short.
constexpr float kTallestMessage = 640;
constexpr float kButtonWidth = 300;
constexpr float kButtonGap = 2 * Theme::kGap;
// Wide enough to fill a headset's view at any distance.
constexpr Vec2 kShadeSize{8000, 8000};

void HangFromTop(Node& node, Vec2 size, float top, float x = 0) {
    node.SetAnchors({0.5f, 1}, {0.5f, 1});
    node.SetSize(size);
    node.SetLocalPosition({x, -top - size.y / 2, 0});
}

}  // namespace

DialogWindow& DialogWindow::AddTo(Node& parent, float distance, Behind behind) {
    if (behind == Behind::Shaded) {
        Node& shade = AddRoundedRectangle(parent, "Shade", {{}, kShadeSize}, Theme::kShade, 0).GetNode();
        // Below every window of the layer, so that one window stacked on another is not shaded itself.
        MakeWorldCanvas(shade, distance, DrawLayer::Dialogs).sortOrder = -1;
    }
    // The gaze never takes a collider of this name for a control.
    Node& frame = AddPanel(parent, "Canvas", {}, PanelKind::Raised);
    MakeWorldCanvas(frame, distance, DrawLayer::Dialogs);
    return frame.Add<DialogWindow>();
}

void DialogWindow::OnCreate() {
    Node& frame = GetNode();
    title = AddLabel(frame, "Title", {}, "", TextRole::Title);
    rule = AddRoundedRectangle(frame, "Rule", {}, Theme::kAccent, kRuleSize.y / 2).GetNode();
    message = AddLabel(frame, "Message", {}, "");
    message->style.lineHeight = 1.6f;
    message->style.ellipsis = true;
    content = frame.AddChild("Content");
    Arrange();
}

Node& DialogWindow::ReserveContent(Vec2 size) {
    content->SetSize(size);
    return *content;
}

Button& DialogWindow::AddButton(std::string name, ButtonKind kind) {
    Button& button = orvale::AddButton(GetNode(), std::move(name), {}, "", kind);
    button.GetNode().SetActive(false);
    buttons.emplace_back(button.GetNode());
    return button;
}

void DialogWindow::Arrange() {
    const float end = PlaceButtons(PlaceContent(PlaceMessage(PlaceTitle(kMargin))));
    GetNode().SetSize({InnerWidth() + 2 * kMargin, end - kSectionGap + kMargin});
}

float DialogWindow::PlaceTitle(float top) {
    const bool titled = !title->GetText().empty();
    rule->SetActive(titled);
    if (!titled) return top;
    const float ruleTop = top + kTitleHeight + Theme::kGap;
    HangFromTop(title->GetNode(), {InnerWidth(), kTitleHeight}, top);
    HangFromTop(*rule, kRuleSize, ruleTop);
    return ruleTop + kRuleSize.y + kSectionGap;
}

// The message keeps its tallest rectangle, so it is laid out only when it changes. The rectangle is shifted until the
// lines, wherever their anchor puts them in it, begin at `top`.
float DialogWindow::PlaceMessage(float top) {
    if (message->GetText().empty()) return top;
    const Vec2 room(InnerWidth(), kTallestMessage);
    message->GetNode().SetSize(room);
    const float height = message->Layout().size.y;
    const int anchorRow = static_cast<int>(message->style.anchor) / 3;
    HangFromTop(message->GetNode(), room, top - (room.y - height) * static_cast<float>(anchorRow) / 2);
    return top + height + kSectionGap;
}

float DialogWindow::PlaceContent(float top) {
    const Vec2 size = content->Size();
    if (size.y <= 0) return top;
    HangFromTop(*content, size, top);
    return top + size.y + kSectionGap;
}

float DialogWindow::PlaceButtons(float top) {
    const auto count =
        static_cast<float>(std::ranges::count_if(buttons, [](const auto& button) { return button->ActiveSelf(); }));
    if (count == 0) return top;
    const float pitch = std::min(kButtonWidth + kButtonGap, (InnerWidth() + kButtonGap) / count);
    float x = -pitch * (count - 1) / 2;
    for (const Ref<Node>& button : buttons) {
        if (!button->ActiveSelf()) continue;
        HangFromTop(*button, {pitch - kButtonGap, Theme::kControlHeight}, top, x);
        x += pitch;
    }
    return top + Theme::kControlHeight + kSectionGap;
}

float DialogWindow::InnerWidth() const {
    return std::max(kDefaultWidth - 2 * kMargin, content->Size().x);
}

}  // namespace orvale::inline BV::inline Tessaryn
