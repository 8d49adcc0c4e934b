/*
 * Builds a welcome panel with the version and a button that quits, on a world canvas at distance
 * 2.
 */
#include "app/scenes/backdrop.h"
#include "app/scenes/rig.h"
#include "app/scenes/scenes.h"
#include "runtime/core/version.h"
#include "runtime/ui/widgets.h"

namespace orvale {

void BuildWelcomeScene() {
    AddRig();
    AddBackdrop();
    Node& panel = AddPanel(AddWorldCanvas(Node::Create("Welcome"), "Canvas", 2), "Panel", {{0, 100}, {720, 380}});
    AddLabel(panel, "Title", {{0, 110}, {640, 60}}, "Orvale へようこそ", TextRole::Title);
    AddLabel(panel, "Version", {{0, 40}, {640, 40}}, fmt::format("バージョン {}", Version()), TextRole::Caption);
    // The handler captures nothing and looks up the current world only at the click.
    AddButton(panel, "Quit", {{0, -100}, {280, Theme::kControlHeight}}, "終了", ButtonKind::Primary)
        .OnClick.Subscribe([] { World::Current().RequestQuit(); });
}

}  // namespace orvale
