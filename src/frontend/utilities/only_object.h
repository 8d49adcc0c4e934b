#pragma once

#include "runtime/scene/node.h"

namespace orvale {

// Keeps its node across scenes, and destroys every later one of the same name.
class OnlyObject : public Component {
protected:
    void OnCreate() override;
};

}  // namespace orvale
