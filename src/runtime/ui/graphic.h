#pragma once

#include "runtime/graphics/color.h"
#include "runtime/scene/node.h"

namespace orvale {

// Something that fills its node's rectangle on a canvas. Disabling it hides it.
class Graphic : public Component {
public:
    Color color = kWhite;
};

}  // namespace orvale
