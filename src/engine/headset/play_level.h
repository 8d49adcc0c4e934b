#pragma once

#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// Asks the device for these levels, and the strongest foveation, as it starts.
class OculusPlayLevel : public Component {
public:
    int cpuLevel = 2;
    int gpuLevel = 2;

private:
    void OnStart() override;
};

}  // namespace orvale::inline BV::inline Tessaryn
