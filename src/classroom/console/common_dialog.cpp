#include "classroom/console/common_dialog.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr Vec2 kButtonSize{300, Theme::kControlHeight};
constexpr float kButtonOffset = kButtonSize.x / 2 + Theme::kGap;
constexpr float kButtonY = Theme::kPadding + kButtonSize.y / 2;
constexpr float kTitleHeight = 64;
constexpr float kBandHeight = 2 * Theme::kPadding + kButtonSize.y;

Button& AddFootButton(Node& panel, std::string name, float x, ButtonKind kind) {
    Button& button = AddButton(panel, std::move(name), {{x, kButtonY}, kButtonSize}, "", kind);
    button.GetNode().SetAnchors({0.5f, 0}, {0.5f, 0});
    return button;
}

}  // namespace

void CommonDialog::OnCreate() {
    Node& panel = AddPanel(GetNode(), "Panel", {}, PanelKind::Raised);
    panel.Stretch();
    const Box titleBox{{0, -Theme::kPadding - kTitleHeight / 2}, {-2 * Theme::kPadding, kTitleHeight}};
    txtTitle = AddLabel(panel, "Title", titleBox, "", TextRole::Title);
    txtTitle->GetNode().SetAnchors({0, 1}, {1, 1});
    txtMessage = AddLabel(panel, "Message", {}, "", TextRole::Heading);
    txtMessage->style.weight = FontWeight::Regular;
    txtMessage->GetNode().Stretch({Theme::kPadding, kBandHeight, Theme::kPadding, kBandHeight});
    btnLeft = AddFootButton(panel, "LeftButton", -kButtonOffset, ButtonKind::Primary);
    btnRight = AddFootButton(panel, "RightButton", kButtonOffset, ButtonKind::Normal);
}

void CommonDialog::Initialize(std::string_view title, std::string_view message, std::string_view leftBtnMessage,
                              Action onLeftClick, std::string_view rightBtnMessage, Action onRightClick) {
    txtTitle->SetText(title);
    txtMessage->SetText(message);
    btnLeft->label->SetText(leftBtnMessage);
    btnLeft->OnClick.Subscribe(std::move(onLeftClick));
    btnRight->label->SetText(rightBtnMessage);
    btnRight->OnClick.Subscribe(std::move(onRightClick));
}

void CommonDialog::InitializeSingle(std::string_view title, std::string_view message, std::string_view btnMessage,
                                    Action onClick) {
    Initialize(title, message, btnMessage, std::move(onClick), "", nullptr);
    btnRight->GetNode().SetActive(false);
    btnLeft->GetNode().SetLocalPosition({0, kButtonY, 0});
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
