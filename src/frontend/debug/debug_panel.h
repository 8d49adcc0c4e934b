#pragma once

#include <vector>

#include "runtime/ui/controls.h"

namespace orvale {

// Adds the debug panel and its tap target to the scene being built, in the development environment over the room
// service only.
void AddDebugPanel();

// Shows the panel while debug mode is on.
class DebugModeSwitch : public Component {
public:
    explicit DebugModeSwitch(Node& panel) : debugModePanel(panel) {}

private:
    void OnCreate() override { OnStep(); }
    void OnStep() override;

    Ref<Node> debugModePanel;
};

// The tab bar of the panel on whose node it sits, and the pages under it.
class ControlDebugMode : public Component {
private:
    struct Tab {
        Ref<Button> button;
        Ref<Node> page;
    };

    void OnCreate() override;
    Node& AddTab(const std::string& name, std::string label);
    void Select(std::size_t chosen);

    std::vector<Tab> tabs;
};

}  // namespace orvale
