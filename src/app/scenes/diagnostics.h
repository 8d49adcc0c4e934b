#pragma once

#include "runtime/scene/node.h"

namespace orvale {

// Holds the temperature, the memory figures and recent warnings before the eyes.
void AddDiagnostics(Node& head);

}  // namespace orvale
