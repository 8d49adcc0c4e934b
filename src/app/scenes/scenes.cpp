#include "app/scenes/scenes.h"

#include "engine/scenes/scene_frame.h"

namespace orvale {

void RegisterScenes(SceneManager& scenes) {
    scenes.Register("Welcome", BuildWelcomeScene);
    scenes.Register(InitializeScene::SceneName, BuildInitializeScene);
    scenes.Register(PlayScene::SceneName, BuildPlayScene);
}

std::string FirstScene(const Launch& launch) {
    const Configuration& configuration = launch.configuration;
    // UNWIRED: the console's scene.
    if (configuration.role == Configuration::Role::Controller) return "Welcome";

    // UNWIRED: the login scene, "Tolvaney_login".
    if (configuration.edition == Configuration::Edition::Qd) return "Welcome";

    // UNWIRED: the input scene; then drop the welcome scene.
    return "Welcome";
}

}  // namespace orvale
