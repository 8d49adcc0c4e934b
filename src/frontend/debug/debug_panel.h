#pragma once

#include "runtime/ui/controls.h"

namespace orvale {

// Adds the debug panel and its tap target to the scene being built, in the development environment over the room
// service only.
void AddDebugPanel();

// Shows the panel while debug mode is on.
class DebugModeSwitch : public Component {
public:
    explicit DebugModeSwitch(Node& panel) : debugModePanel(panel) {}

    void debugViewOn() { debugModePanel->SetActive(true); }
    void debugViewOff() { debugModePanel->SetActive(false); }

private:
    void OnCreate() override { OnStep(); }
    void OnStep() override;

    Ref<Node> debugModePanel;
};

// Lets a button toggle debug mode.
class DebugModeTapCatch : public Component {
public:
    explicit DebugModeTapCatch(Button& button) : debugTarget(button) {}

    static void OnClickOpenDebug();

private:
    void OnStart() override { debugTarget->OnClick.Subscribe(OnClickOpenDebug); }

    Ref<Button> debugTarget;
};

}  // namespace orvale
