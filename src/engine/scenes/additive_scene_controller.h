#pragma once

#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

// The kind of message and its arguments.
using AdditiveSceneMessageEvent = Event<const std::string&, const std::vector<std::string>&>;

class AdditiveSceneMessageEventHandler;

// On a root of an additive scene: passes the plot's messages on to the handlers below it.
class AdditiveSceneController : public Component {
public:
    void Entry(AdditiveSceneMessageEventHandler& handler);
    void Remove(AdditiveSceneMessageEventHandler& handler);
    void ReceiveMessage(const std::string& kind, const std::vector<std::string>& args) const;

private:
    std::vector<Ref<AdditiveSceneMessageEventHandler>> handlers;
};

// Receives, while it is shown, the messages of the nearest controller at or above its node.
class AdditiveSceneMessageEventHandler : public Component {
public:
    AdditiveSceneController* Parent() const { return GetNode().FindInParents<AdditiveSceneController>(); }

    AdditiveSceneMessageEvent messageEvent;

private:
    void OnShown() override;
    void OnHidden(HideReason) override;
};

}  // namespace orvale::inline BV::inline Tessaryn
