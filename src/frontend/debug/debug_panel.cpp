#include "frontend/debug/debug_panel.h"

#include "engine/settings/settings.h"
#include "frontend/debug/debug_mode_manager.h"
#include "frontend/debug/get_debugger_data.h"
#include "frontend/widgets/menu_widgets.h"
#include "frontend/widgets/play_mode_chooser.h"
#include "media/neighbours.h"

namespace orvale {
namespace {

constexpr float kDistance = 1.5f;
constexpr Box kPanelBox{{640, 90}, {640, 740}};
constexpr Box kTapTargetBox{{940, 520}, {64, 64}};
constexpr Vec2 kTabSize{200, 60};
constexpr Vec2 kInnerSize = kPanelBox.size - 2 * Theme::kPadding;
constexpr Box kTabBar{{0, (kInnerSize.y - kTabSize.y) / 2}, {kInnerSize.x, kTabSize.y}};
constexpr Box kPageBox{{0, -(kTabSize.y + Theme::kGap) / 2}, {kInnerSize.x, kInnerSize.y - kTabSize.y - Theme::kGap}};

}  // namespace

void AddDebugPanel() {
    if (Settings::Get().Env != Constants::ENV::DEV || neighbours::UsesLanTransport()) return;
    Node& canvas = AddWorldCanvas(Node::Create("DebugMode"), "DebugCanvas", kDistance, 0, 0, DrawLayer::FixedUi);
    AddIconButton(canvas, "debugModeTarget", kTapTargetBox, Icon::Signal).OnClick.Subscribe([] {
        DebugModeManager::Instance()->onClick();
    });
    Node& panel = canvas.AddChild("debugModePanel");
    canvas.Add<DebugModeSwitch>(panel);
    AddPanel(panel, "Canvas", kPanelBox, PanelKind::Raised).Add<ControlDebugMode>();
}

void DebugModeSwitch::OnStep() {
    debugModePanel->SetActive(DebugModeManager::Instance()->onDebugMode);
}

void ControlDebugMode::OnCreate() {
    AddTab("view", "統計").Add<GetDebuggerData>();
    AddTab("setting", "再生モード").Add<PlayModeChooser>();
    AddIconButton(GetNode(), "DebugClose", RightOf(kTabBar, kTabSize.y), Icon::Close).OnClick.Subscribe([] {
        DebugModeManager::Instance()->DebugModeTriggerOff();
    });
    Select(0);
}

Node& ControlDebugMode::AddTab(const std::string& name, std::string label) {
    const std::size_t position = tabs.size();
    Box box = LeftOf(kTabBar, kTabSize.x);
    box.centre.x += position * (kTabSize.x + Theme::kGap);
    Button& button = AddButton(GetNode(), name, box, std::move(label));
    button.OnClick.Subscribe([this, position] { Select(position); });
    return *tabs.emplace_back(Tab{button, AddBox(GetNode(), name + "Object", kPageBox)}).page;
}

void ControlDebugMode::Select(std::size_t chosen) {
    for (std::size_t position = 0; position < tabs.size(); ++position) {
        SetButtonKind(*tabs[position].button, position == chosen ? ButtonKind::Primary : ButtonKind::Normal);
        tabs[position].page->SetActive(position == chosen);
    }
}

}  // namespace orvale
