/*
 * Builds the debug canvas with a tap target and the panel, and keeps the panel's visibility in
 * line with DebugModeManager. The tap target only flips the flag there, and DebugModeSwitch reads
 * it in its next step.
 */
#include "frontend/debug/debug_panel.h"

#include "engine/settings/settings.h"
#include "frontend/debug/control_debug_mode.h"
#include "frontend/debug/debug_mode_manager.h"
#include "media/neighbours.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

constexpr float kDistance = 1.5f;
// Beside the sign-in form, which it must not cover.
constexpr Box kPanelBox{{705, 90}, {600, 740}};
constexpr Box kTapTargetBox{{940, 520}, {64, 64}};

}  // namespace

void AddDebugPanel() {
    if (Settings::Get().Env != Constants::ENV::DEV || neighbours::UsesLanTransport()) return;
    Node& canvas = AddWorldCanvas(Node::Create("DebugMode"), "DebugCanvas", kDistance, 0, 0, DrawLayer::FixedUi);
    canvas.Add<DebugModeTapCatch>(AddIconButton(canvas, "debugModeTarget", kTapTargetBox, Icon::Signal));
    Node& panel = canvas.AddChild("debugModePanel");
    // Sits on the canvas, not on the panel it hides: a hidden node takes no steps, so from there
    // it could never show the panel again.
    canvas.Add<DebugModeSwitch>(panel);
    AddPanel(panel, "Canvas", kPanelBox, PanelKind::Raised).Add<ControlDebugMode>();
}

void DebugModeSwitch::OnStep() {
    DebugModeManager::Instance()->onDebugMode ? debugViewOn() : debugViewOff();
}

void DebugModeTapCatch::OnClickOpenDebug() {
    DebugModeManager::Instance()->onClick();
}

}  // namespace orvale
