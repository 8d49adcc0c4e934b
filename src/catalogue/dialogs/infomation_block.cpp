/*
 * Lays out an icon, an optional title and a text within a box of fixed size. ShowCausion makes the
 * block visible and sets all three, and SetText arranges them anew for whatever is present.
 */
#include "catalogue/dialogs/infomation_block.h"

#include "catalogue/dialogs/icon_caller.h"

namespace orvale {
namespace {

constexpr float kIconSide = 56;
constexpr float kIndent = kIconSide + 1.5f * Theme::kGap;

}  // namespace

InfomationBlock& InfomationBlock::AddTo(Node& parent, std::string name, Vec2 size, TextRole role) {
    Node& node = AddBox(parent, std::move(name), {{}, size});
    InfomationBlock& block = node.Add<InfomationBlock>();
    // Flush left: in a block 1000 wide the centre is (56 - 1000) / 2 = -472, so the icon begins at
    // -500.
    block.icon = AddIcon(node, "Icon", {{(kIconSide - size.x) / 2, 0}, Vec2(kIconSide)}, Icon::Warning);
    block.title = AddLabel(node, "Title", {}, "", TextRole::Heading, TextAnchor::MiddleLeft);
    block.text = AddLabel(node, "Text", {}, "", role, TextAnchor::MiddleLeft);
    // Kept because SetText replaces the style while there is a title, and needs this one to go
    // back.
    block.normalStyle = block.text->style;
    node.SetActive(false);
    return block;
}

void InfomationBlock::ShowCausion(std::string_view iconKind, std::string_view heading, std::string_view message) {
    GetNode().SetActive(true);
    // Icon and title come before SetText, which reads both to choose the layout.
    IconCaller::Show(*icon, iconKind);
    title->SetText(heading);
    SetText(message);
}

void InfomationBlock::SetText(std::string_view message) {
    text->SetText(message);
    const bool titled = !title->GetText().empty();
    const bool marked = icon->GetNode().ActiveSelf();
    const float half = GetNode().Size().y / 2;
    const float left = marked ? kIndent : 0;
    // The frame's close button stands at the right, and takes as much room as the icon.
    title->GetNode().Stretch({.left = left, .right = left, .bottom = message.empty() ? 0 : half});
    text->GetNode().Stretch({.left = left, .top = titled ? half : 0, .right = left});
    text->style = titled ? TextStyle{.size = Theme::kBodySize, .shrinkToFit = true} : normalStyle;
    // Has to follow the line above, which overwrites the whole style, anchor included.
    text->style.anchor = marked ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter;
}

}  // namespace orvale
