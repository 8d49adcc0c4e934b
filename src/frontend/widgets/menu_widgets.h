#pragma once

#include <string>

#include "runtime/ui/widgets.h"

// The pieces that the menus before a scenario share.
namespace orvale {

// The room that a menu may take: whole in view of a 16:9 window, and clear of the status line below it.
inline constexpr Box kMenuArea{{0, 50}, {1760, 880}};

// Hands out boxes from the top of an area downwards.
class Column {
public:
    explicit Column(Box area) : area(area), top(area.centre.y + area.size.y / 2) {}
    // Inside the padding of a panel of that size.
    static Column Inside(Vec2 panelSize) { return Column({{}, panelSize - 2 * Theme::kPadding}); }

    Box Next(float height, float gapBelow = Theme::kGap);
    // Leaves out as much as it takes for `height` to be left.
    void SkipToLast(float height) { top = area.centre.y - area.size.y / 2 + height; }

private:
    Box area;
    float top;
};

Box LeftOf(Box box, float width);
Box RightOf(Box box, float width);

// A panel that gaze selection does not take for a control.
Node& AddMenuPanel(Node& parent, Box box);
// The product's mark and name from the left of the box, or the picture "logo" of the account's theme.
void AddBrand(Node& parent, Box box);
// The rights notice and the version.
Text& AddFooter(Node& parent, Box box, TextAnchor anchor = TextAnchor::MiddleCenter);
// Turns for as long as it is shown.
Node& AddSpinner(Node& parent, Box box);

// A button with an icon and a label from the left, and maybe a line of explanation under the label.
Button& AddMenuRow(Node& parent, std::string name, Box box, Icon icon, std::string label, std::string explanation = {});
// For a menu row that is one of several choices.
void MarkChosen(Button& row, bool chosen);

}  // namespace orvale
