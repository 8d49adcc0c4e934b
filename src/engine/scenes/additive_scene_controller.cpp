/*
 * Handlers enter themselves at their controller when shown and leave it when hidden, and the
 * controller raises each message on those entered. A handler with no controller at or above its
 * node receives nothing this way.
 */
#include "engine/scenes/additive_scene_controller.h"

#include <algorithm>

namespace orvale::inline BV::inline Tessaryn {

void AdditiveSceneController::Entry(AdditiveSceneMessageEventHandler& handler) {
    // A handler is held once at most, so being entered twice does not deliver a message twice.
    if (std::ranges::find(handlers, Ref(&handler)) == handlers.end()) handlers.emplace_back(handler);
}

void AdditiveSceneController::Remove(AdditiveSceneMessageEventHandler& handler) {
    std::erase(handlers, Ref(&handler));
}

void AdditiveSceneController::ReceiveMessage(const std::string& kind, const std::vector<std::string>& args) const {
    // A copy, since a listener may show or hide handlers.
    for (const auto& handler : std::vector(handlers)) {
        // Tested just before each call, because an earlier listener may have hidden or destroyed a
        // handler that is still in the copy.
        if (handler && handler->Shown()) handler->messageEvent.Raise(kind, args);
    }
}

void AdditiveSceneMessageEventHandler::OnShown() {
    if (AdditiveSceneController* controller = Parent()) controller->Entry(*this);
}

void AdditiveSceneMessageEventHandler::OnHidden(HideReason) {
    if (AdditiveSceneController* controller = Parent()) controller->Remove(*this);
}

}  // namespace orvale::inline BV::inline Tessaryn
