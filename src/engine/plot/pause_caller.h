#pragma once

#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// For a control or an event to be bound to.
class PauseCaller : public Component {
public:
    // Turns the plot runner off.
    void OnPause();
};

}  // namespace orvale::inline BV::inline Tessaryn
