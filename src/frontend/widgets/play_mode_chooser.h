#pragma once

#include <vector>

#include "runtime/ui/controls.h"

namespace orvale {

// The four play modes, one under another, filling its node's rectangle. The mark follows the mode in force, whoever
// sets it.
class PlayModeChooser : public Component {
private:
    void OnCreate() override;
    void OnShown() override { OnStep(); }
    void OnStep() override;

    Ref<Button> automatic;
    std::vector<Ref<Button>> fixedModes;
};

}  // namespace orvale
