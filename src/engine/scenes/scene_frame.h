#pragma once

#include "runtime/scene/component.h"

namespace orvale::inline BV::inline Tessaryn {

// In the transit scene: hands the loaded scenario to the engine, then opens the play scene.
class InitializeScene : public Component {
public:
    static constexpr const char* SceneName = "Initialize";

    // Whether a scenario has ever been prepared in this run; from then on, the play scene starts at once.
    static bool OK();
    static void OKFlag();
    static void Load();

    // Wakes the engine and gives it the plots and movies of the resource registry.
    static void PrepareEngine();

private:
    void OnCreate() override;
    void OnStart() override;
};

// In the play scene: starts the scenario's first plot.
class PlayScene : public Component {
public:
    static constexpr const char* SceneName = "Deze";

private:
    void OnStart() override;
};

}  // namespace orvale::inline BV::inline Tessaryn
