#pragma once

#include "runtime/scene/world.h"

namespace orvale::TempSetting {

// What the input scene keeps from one load to the next.
struct InputScene {
    static constexpr int kUnset = -1;

    static InputScene& Get() { return State<InputScene>(); }

    int selectScenarioCurrentPage = kUnset;
};

}  // namespace orvale::TempSetting
