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
    // Whether the transit scene has run.
    static bool OK() { return State<Passage>().made; }

private:
    struct Passage {
        bool made = false;
    };

    void OnCreate() override {
        State<Passage>().made = true;
        World::Current().targetFrameRate = kInputFrameRate;
    }
    void OnStart() override { Scenes().Load(SceneNames::kInput); }
};

}  // namespace orvale
