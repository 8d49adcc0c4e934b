#pragma once

#include <string>

#include "runtime/scene/component.h"

namespace orvale {

// For a button that leads to another scene.
class Transition : public Component {
public:
    void OnTransition(const std::string& sceneName);
};

}  // namespace orvale
