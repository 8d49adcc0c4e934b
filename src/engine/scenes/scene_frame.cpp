/*
 * Leads from the transit scene to the play scene: the first prepares the engine and loads the
 * second, which starts the scenario. A play scene opened before any preparation turns back to the
 * transit scene.
 */
#include "engine/scenes/scene_frame.h"

#include "engine/common.h"
#include "engine/graphics/graphic_manager.h"
#include "engine/neighbours.h"
#include "engine/plot/plot_manager.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr int kPlayFrameRate = 60;

struct Preparation {
    bool done = false;
};

}  // namespace

bool InitializeScene::OK() {
    return State<Preparation>().done;
}

void InitializeScene::OKFlag() {
    State<Preparation>().done = true;
}

void InitializeScene::Load() {
    Scenes().Load(SceneName);
}

void InitializeScene::PrepareEngine() {
    GraphicManager::ChangeEnabled(true);
    Common& common = Common::Instance();
    common.GetNode().SetActive(true);
    common.Plot->AddLoadedPlots();
    neighbours::RebuildVideoTable();
}

void InitializeScene::OnCreate() {
    // The flag must be up before OnStart opens the play scene; otherwise that scene would load
    // this one again, and the two would alternate without end.
    OKFlag();
    World::Current().targetFrameRate = kPlayFrameRate;
}

void InitializeScene::OnStart() {
    Log::Debug("Preparing the scenario");
    PrepareEngine();
    Log::Debug("Opening the play scene");
    Scenes().Load(PlayScene::SceneName);
}

void PlayScene::OnStart() {
    if (!InitializeScene::OK()) return InitializeScene::Load();
    Common::Instance().Plot->StartScenario();
}

}  // namespace orvale::inline BV::inline Tessaryn
