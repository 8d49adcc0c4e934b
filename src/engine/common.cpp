#include "engine/common.h"

#include "engine/commands/command_factory.h"
#include "engine/commands/engine_commands.h"
#include "engine/models/model_manager.h"
#include "engine/plot/plot_manager.h"
#include "engine/services/movie_manager.h"
#include "engine/services/network_connect_manager.h"
#include "engine/services/stopwatch_manager.h"
#include "engine/sound/sound_manager.h"
#include "engine/ui/ui_manager.h"

namespace orvale::inline BV::inline Tessaryn {

Common& Common::Instance() {
    return InstanceOrCreate("Common");
}

void Common::OnCreate() {
    GetNode().KeepAcrossScenes();
    UI = CreateComponent<UIManager>("UIManager");
    BGM = CreateComponent<BGMManager>("BGMManager");
    SE = CreateComponent<SoundManager>("SoundManager");
    Plot = CreateComponent<PlotManager>("PlotManager");
    Movie = CreateComponent<MovieManager>("MovieManager");
    CommandFactory = CreateComponent<Tessaryn::CommandFactory>("CommandFactory");
    Model = CreateComponent<ModelManager>("ModelManager");
    NetworkConnect = CreateComponent<NetworkConnectManager>("NetworkConnectManager");
    Stopwatch = CreateComponent<StopwatchManager>("StopwatchManager");
    RegisterEngineCommands(*CommandFactory);
}

Vec3 Common::CenterPosition() const {
    return CenterAnchor ? CenterAnchor->GetNode().Position() : Vec3(0);
}

Quat Common::CenterRotation() const {
    return CenterAnchor ? CenterAnchor->GetNode().Rotation() : Quat(0, 0, 0, 0);
}

}  // namespace orvale::inline BV::inline Tessaryn
