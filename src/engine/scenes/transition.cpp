/*
 * Passes the given scene name to the scene service in its default load mode.
 */
#include "engine/scenes/transition.h"

#include "runtime/scene/world.h"

namespace orvale {

void Transition::OnTransition(const std::string& sceneName) {
    Scenes().Load(sceneName);
}

}  // namespace orvale
