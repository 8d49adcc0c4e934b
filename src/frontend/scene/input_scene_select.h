#pragma once

#include "engine/scenes/scene_names.h"
#include "runtime/scene/world.h"

namespace orvale {

inline constexpr int kInputFrameRate = 60;

// In the transit scene that leads to the input scene.
class InputSceneSelect : public Component {
public:
    static constexpr const char* SceneName = "InputSceneSelect";

    static void Load() { Scenes().Load(SceneName); }

private:
    void OnCreate() override { World::Current().targetFrameRate = kInputFrameRate; }
    void OnStart() override { Scenes().Load(SceneNames::kInput); }
};

}  // namespace orvale
