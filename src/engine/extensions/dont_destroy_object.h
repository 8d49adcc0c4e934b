#pragma once

#include "runtime/scene/node.h"

namespace orvale::inline AppExtensions {

// Keeps its node across scene loads.
class DontDestroyObject : public Component {
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
};

}  // namespace orvale::inline AppExtensions
