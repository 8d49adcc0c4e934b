#pragma once

#include "media/play_panel/panel_button.h"

namespace orvale {

// A button of the communication panel: a large icon, for every kind of pointer. A click sounds and runs the action
// once.
PanelButton& AddTileButton(Node& parent, const std::string& name, Box box, Icon icon, ButtonKind kind,
                           std::function<void()> action);

}  // namespace orvale
