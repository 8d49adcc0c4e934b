#pragma once

#include "runtime/scene/component.h"

// The two settings beside the login's card. Each fills its node's rectangle.
namespace orvale {

// A choice reloads the scene. It takes effect in free mode: courses always use the built-in storage.
class QD_StoragePanel : public Component {
private:
    void OnCreate() override;
};

class QD_PlayModePanel : public Component {
private:
    void OnCreate() override;
};

}  // namespace orvale
