#pragma once

#include <string>

#include "frontend/widgets/menu_widgets.h"

// The card in the login scene's main place. Each step of the login has one, so only the body seems to change.
namespace orvale::LoginCard {

inline constexpr Box kPlace{{-320, kMenuArea.centre.y}, {1120, kMenuArea.size.y}};
// Between the heading and the footer.
inline constexpr Box kBody{{0, -8}, {kPlace.size.x - 2 * Theme::kPadding, 616}};
// The last row of the body.
inline constexpr float kButtonHeight = 88;
inline constexpr float kButtonWidth = 320;

// Adds the panel with the brand and the footer to `node`, and returns its title.
Text& AddFrame(Node& node, std::string title);
Text& AddInstruction(Node& node, Box box, std::string text);
// Shows a person number in large type, and a dash for none.
Text& AddNumberDisplay(Node& node, Box box);
void ShowNumber(Text& display, const std::string& number);
// A control that is not usable does not catch the gaze either.
void SetUsable(Control& control, bool usable);

}  // namespace orvale::LoginCard
