#pragma once

#include "runtime/scene/node.h"

namespace orvale {

// Adds the calm sky of the menus to the scene being built.
Node& AddBackdrop();

}  // namespace orvale
