/*
 * Logs the events it receives, and at its start sends "two" straight to the handlers on its own
 * node.
 */
#include "frontend/utilities/event_systems_caller.h"

#include "runtime/core/log.h"
#include "runtime/scene/node.h"

namespace orvale {

void EventSystemsCaller::EventCall(const std::vector<std::string>& data) {
    Log::Debug("EventSystemsによるイベントが通知された");
    if (!data.empty() && (data[0] == "one" || data[0] == "two")) Log::Debug("{0} : {0}に分岐", data[0]);
}

void EventSystemsCaller::OnStart() {
    Log::Debug("テスト！");
    for (Component* component : GetNode().FindAll<Component>()) {
        auto* handler = dynamic_cast<IEventCaller*>(component);
        // Comparing addresses keeps out handlers that sit on other nodes.
        if (handler && &component->GetNode() == &GetNode()) handler->EventCall({"two"});
    }
}

}  // namespace orvale
