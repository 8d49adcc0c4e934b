#pragma once

#include <string>

#include "runtime/scene/node.h"

namespace orvale {

// Adds the calm sky of the menus to the scene being built.
Node& AddBackdrop();
// A sky in front of the backdrop, which shows the picture of that name in the account's theme, once there is one.
Node& AddThemableSky(const std::string& name);

}  // namespace orvale
