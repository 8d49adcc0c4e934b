#pragma once

#include <string_view>

namespace orvale {

// A box on the desktop with the message and one button to dismiss it, for what must be told before there is a window
// of our own. It blocks until the box is dismissed; false where there is no desktop to show it on.
bool ShowDesktopMessage(std::string_view title, std::string_view message);

}  // namespace orvale
