#pragma once

#include "engine/scenes/scene_frame.h"
#include "frontend/debug/debug_mode_manager.h"

namespace orvale {

// Wakes a node in the play scene while the debug mode is on.
class ChangeActiveObject : public Component {
public:
    Ref<DebugModeManager> debugModeManager;
    Ref<Node> wakeUpObject;

protected:
    void OnStep() override {
        const bool debugging = debugModeManager && debugModeManager->onDebugMode;
        if (debugging && wakeUpObject && Scenes().ActiveName() == PlayScene::SceneName) wakeUpObject->SetActive(true);
    }
};

}  // namespace orvale
