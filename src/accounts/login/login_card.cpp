#include "accounts/login/login_card.h"

namespace orvale::LoginCard {
namespace {

constexpr float kHeadingHeight = 64;
constexpr float kFooterHeight = 64;
constexpr float kBrandWidth = 360;
constexpr float kNumberSize = 56;

}  // namespace

Text& AddFrame(Node& node, std::string title) {
    AddMenuPanel(node, {{}, kPlace.size});
    Column column = Column::Inside(kPlace.size);
    const Box heading = column.Next(kHeadingHeight);
    AddBrand(node, LeftOf(heading, kBrandWidth));
    column.SkipToLast(kFooterHeight);
    AddFooter(node, column.Next(kFooterHeight));
    return AddLabel(node, "titleText", RightOf(heading, heading.size.x - kBrandWidth), std::move(title),
                    TextRole::Heading, TextAnchor::MiddleRight);
}

Text& AddInstruction(Node& node, Box box, std::string text) {
    return AddLabel(node, "Instruction", box, std::move(text));
}

Text& AddNumberDisplay(Node& node, Box box) {
    Node& well = AddRoundedRectangle(node, "PersonNumber", box, Theme::kWell).GetNode();
    Text& display = AddLabel(well, "Number", {{}, box.size}, "", TextRole::Title);
    display.style.size = kNumberSize;
    ShowNumber(display, "");
    return display;
}

void ShowNumber(Text& display, const std::string& number) {
    display.SetText(number.empty() ? "--" : number);
    display.color = number.empty() ? Theme::kMutedText : Theme::kAccent;
}

void SetUsable(Control& control, bool usable) {
    control.SetInteractable(usable);
    control.GetNode().Get<BoxCollider>()->SetEnabled(usable);
}

}  // namespace orvale::LoginCard
