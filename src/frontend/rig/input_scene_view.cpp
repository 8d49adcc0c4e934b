/*
 * Asks the input scene's singleton which panels are shown, testing it for null first, so that both
 * answers are false without it.
 */
#include "frontend/rig/input_scene_view.h"

#include "frontend/scene/input_scene_manager.h"

namespace orvale {

bool SigninPanelShown() {
    const InputSceneManager* scene = InputSceneManager::Instance();
    return scene && scene->SigninPanel->Shown();
}

bool ListOrWaitingPanelShown() {
    const InputSceneManager* scene = InputSceneManager::Instance();
    return scene && (scene->TopPanel->Shown() || scene->GroupPanel->Shown());
}

}  // namespace orvale
