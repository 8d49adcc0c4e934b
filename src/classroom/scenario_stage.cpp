#include "classroom/scenario_stage.h"

#include "engine/common.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/resources/inner_resource_manager.h"
#include "engine/scenes/scene_frame.h"

namespace orvale::inline Brookvane::inline Network {

bool InInputScene() {
    return Scenes().ActiveName() == SceneNames::kInput;
}

bool InPlayScene() {
    return Scenes().ActiveName() == PlayScene::SceneName;
}

void HideScenario() {
    GraphicManager::ChangeEnabled(false);
    Common::Instance().GetNode().SetActive(false);
}

void ReleaseScenarioResources() {
    InnerResourceManager& registry = InnerResourceManager::Instance();
    registry.ImageStorage().Clear();
    registry.Initialize();
}

void ClearScenario() {
    GraphicManager::Instance().Clear();
    ReleaseScenarioResources();
}

}  // namespace orvale::inline Brookvane::inline Network
