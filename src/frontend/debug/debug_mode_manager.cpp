/*
 * Toggles debug mode when the account field equals the configured keyword, then stays disarmed
 * until BG_Sphere is active again, so a keyword left standing toggles just once.
 */
#include "frontend/debug/debug_mode_manager.h"

#include "frontend/scene/input_scene_manager.h"
#include "frontend/services.h"

namespace orvale {

void DebugModeManager::OnStep() {
    const InputSceneManager* scene = InputSceneManager::Instance();
    if (!scene) return;
    const std::string& typed = scene->SigninPanel->UserID();
    if (scene->BG_Sphere->ActiveSelf()) {
        switchFlg = true;
    } else if (switchFlg && !typed.empty() && typed == FrontEndSettings::Get().debugKeyword) {
        switchFlg = false;
        onClick();
    }
}

}  // namespace orvale
