/*
 * Maps scene names to their builders and picks the name to begin with. What FirstScene returns
 * must be a name that RegisterScenes knows, as its four results are.
 */
#include "app/scenes/scenes.h"

#include "classroom/console/console_screen.h"
#include "classroom/roster/room_host_screen.h"
#include "engine/scenes/scene_frame.h"
#include "engine/scenes/scene_names.h"
#include "frontend/scene/input_scene_select.h"

namespace orvale {

constexpr const char* kPanoramaTest = "PanoramaTest";

void RegisterScenes(SceneManager& scenes, const Launch& launch) {
    // The address is copied into the builder, which therefore does not depend on how long the
    // launch lives.
    scenes.Register(kPanoramaTest, [stream = launch.stream] { BuildPanoramaTestScene(stream); });
    scenes.Register(ConsoleScreen::SceneName, BuildConsoleScene);
    scenes.Register(RoomHostScreen::SceneName, BuildRoomHostScene);
    scenes.Register(InputSceneSelect::SceneName, BuildInputSelectScene);
    scenes.Register(SceneNames::kInput, BuildInputScene);
    scenes.Register(SceneNames::kQdLogin, BuildLoginScene);
    scenes.Register(InitializeScene::SceneName, BuildInitializeScene);
    scenes.Register(PlayScene::SceneName, BuildPlayScene);
}

std::string FirstScene(const Launch& launch) {
    if (!launch.stream.empty()) return kPanoramaTest;
    const Configuration& configuration = launch.configuration;
    // Over the room service the controller begins on the input scene too, to sign in.
    const bool controller = configuration.role == Configuration::Role::Controller;
    if (controller && configuration.transport == Configuration::Transport::Lan) return ConsoleScreen::SceneName;

    // The edition counts only for a trainee: role Controller with transport Room and edition Qd
    // fails this test and the one above, and so gets the input selection.
    if (!controller && configuration.edition == Configuration::Edition::Qd) return SceneNames::kQdLogin;

    return InputSceneSelect::SceneName;
}

}  // namespace orvale
