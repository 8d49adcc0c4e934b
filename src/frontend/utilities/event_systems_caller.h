#pragma once

#include <string>
#include <vector>

#include "frontend/event_caller.h"
#include "runtime/scene/component.h"

namespace orvale {

// Checks at its start that an event reaches the handlers on its node.
class EventSystemsCaller : public Component, public IEventCaller {
public:
    void EventCall(const std::vector<std::string>& data) override;

protected:
    void OnStart() override;
};

}  // namespace orvale
