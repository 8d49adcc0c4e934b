/*
 * Plays a generated script of 50 busy panels and prints the 99th-percentile frame time as a share
 * of a 90 Hz frame. The script is built as text, run for a second so that its panels exist, then
 * timed frame by frame while the head moves. Only stepping and vertex collection are timed.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/graphics/graphic_manager.h"
#include "runtime/graphics/draw_list.h"
#include "runtime/ui/shapes.h"
#include "tests/support/plot_world.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

constexpr int kProcesses = 50;
constexpr int kButtonsPerProcess = 5;
// About 22 s of the engine's clock, well within the 60 s for which the panels fade and count down.
constexpr int kFrames = 2000;
constexpr double kFrameSeconds = 1.0 / 90;

// A panel of labelled buttons, two items each, that keeps fading while one label is rewritten every second.
std::string PanelProcess(int number, std::string_view kind) {
    const std::string panel = fmt::format("ui_kind {} panel_id p{}", kind, number);
    std::string script = fmt::format("process p{0}\ncreate_panel {1} y {0}\n", number, panel);
    for (int i = 0; i < kButtonsPerProcess; ++i) {
        script += fmt::format(
            "create_ui {0} type image name button item_id b{1}_{2} width 2 height 0.3 y {2}\n"
            "create_ui {0} type text item_id t{1}_{2} parent b{1}_{2} text_value 安全ピンを抜く\n"
            "attach_button {0} item_id b{1}_{2} process_id none\n",
            panel, number, i);
    }
    script += fmt::format("set_panel_alpha {} value 0.5 time 60\n", panel);
    // The fraction spreads the rewrites over the second: process 25 writes at 0.5, 1.5 and so on.
    // The cast matters, as integer division would put them all on the same frame.
    for (int second = 0; second < 60; ++second) {
        script += fmt::format("@{} set_text {} item_id t{}_0 text_value \"残り {} 秒\"\n",
                              second + static_cast<double>(number) / kProcesses, panel, number, 60 - second);
    }
    return script;
}

std::string BusyPlot() {
    std::string script;
    for (int i = 0; i < kProcesses; ++i) script += fmt::format("call p{}\n", i);
    for (int i = 0; i < kProcesses; ++i) script += PanelProcess(i, i % 2 == 0 ? "world" : "fixed");
    return script;
}

void LoadButtonSprite() {
    // A copy, so that renaming it leaves the shared shape alone. The script's buttons ask for this
    // name, so it is stored before Play.
    auto sprite = std::make_shared<Sprite>(*RoundedRectangleSprite());
    sprite->name = "button";
    InnerResourceManager::Instance().ImageStorage().SetSprite({sprite}, UIImageStorage::kSliced);
}

// The steps of a frame and the collecting of its vertices.
double SlowFrameSeconds() {
    PlotWorld engine;
    engine.clock.step = kFrameSeconds;
    ProvideScreen();
    // Must precede the subscription below, which it would otherwise remove too.
    engine.world.OnRender.Clear();
    DrawList drawList;
    engine.world.OnRender.Subscribe([&] { drawList.Collect(); });
    Node& head = Node::Create("Head");
    head.Add<Camera>();
    head.Add<CenterAnchor>();
    LoadButtonSprite();
    engine.Play(BusyPlot());
    engine.RunSeconds(1);
    // 500 items; a script that built less would give a flattering time.
    ORVALE_ASSERT(Scenes().FindAll<UIItem>().size() == 2 * kButtonsPerProcess * kProcesses);

    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        // A head is never still, and all of the UI moves with it.
        const float sway = static_cast<float>(frame % 90);
        head.SetEuler({0, sway, 0});
        head.SetPosition({sway / 1000, 0, 0});
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrames();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // Index 1980 of 2000, leaving 19 slower frames above it.
    return times[kFrames * 99 / 100];
}

}  // namespace
}  // namespace orvale

int main() {
    // 0.500 means that the slow frame took about 5.6 ms of its 11.1.
    fmt::print("engine.frame_share {:.3f}\n", orvale::SlowFrameSeconds() / orvale::kFrameSeconds);
}
