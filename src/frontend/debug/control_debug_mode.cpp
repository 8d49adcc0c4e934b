/*
 * Builds the tabbed debug panel on its own node. OnCreate makes one button and one page per tab
 * and stores the pair in `tabs`; a click on a tab goes through its OnClick method to Select, which
 * shows the page at that position and hides the others. The order of the AddTab calls therefore
 * has to follow TabName. The close button only clears the flag in DebugModeManager; hiding the
 * panel is left to whoever reads that flag.
 */
#include "frontend/debug/control_debug_mode.h"

#include "content/cloud/s3_connection.h"
#include "content/storage/storage_manager.h"
#include "engine/diagnostics/log_text.h"
#include "engine/settings/settings.h"
#include "frontend/debug/debug_mode_manager.h"
#include "frontend/debug/get_debugger_data.h"
#include "frontend/neighbours.h"
#include "frontend/stored_signin.h"
#include "frontend/widgets/menu_widgets.h"
#include "frontend/widgets/play_mode_chooser.h"
#include "runtime/core/version.h"

namespace orvale {
namespace {

constexpr float kTabHeight = 60;
constexpr float kTabGap = 8;

Box TabBarOf(const Node& panel) {
    return Column::Inside(panel.Size()).Next(kTabHeight);
}

Box PageOf(const Node& panel) {
    Column column = Column::Inside(panel.Size());
    column.Next(kTabHeight);
    // What is left of the panel's height after the padding at both ends, the tab bar and one gap,
    // so the page ends at the lower padding.
    return column.Next(panel.Size().y - 2 * Theme::kPadding - kTabHeight - Theme::kGap);
}

Text& AddPageText(Node& page, TextRole role) {
    Text& text = AddLabel(page, "Text", {{}, page.Size()}, "", role, TextAnchor::UpperLeft);
    // The pages show text from elsewhere, such as account names and log lines, in which a tag-like
    // piece must appear as written.
    text.style.markup = false;
    return text;
}

class DeviceFacts : public Component {
    void OnCreate() override { text = AddPageText(GetNode(), TextRole::Body); }
    void OnStep() override {
        // Rebuilt in each step, so a change of room, mode or storage shows without an event.
        text->SetText(fmt::format("バージョン：{}\nアカウント：{}\n端末名：{}\nルーム：{}\nモード：{}\n保存先：{}",
                                  Version(), SigninInfo::GetUserName(), StoredSignin::LoadDeviceName(),
                                  neighbours::TraineeRoomName(), NameOf(Settings::Get().TrainingMode),
                                  StorageManager::Instance()->GetActiveStorage().name));
    }

    Ref<Text> text;
};

}  // namespace

void ControlDebugMode::onButtonChange(Button& button) {
    SetButtonKind(button, ButtonKind::Primary);
}

void ControlDebugMode::offButtonChange(Button& button) {
    SetButtonKind(button, ButtonKind::Normal);
}

void ControlDebugMode::OnCreate() {
    // The position in `tabs` is the TabName value that Select compares with, so a new tab needs
    // its enumerator and its call at the same place.
    AddTab("view", "統計", &ControlDebugMode::OnClickView).Add<GetDebuggerData>();
    AddTab("setting", "再生", &ControlDebugMode::OnClickSetting).Add<PlayModeChooser>();
    AddTab("set1", "端末", &ControlDebugMode::OnClickSet1).Add<DeviceFacts>();
    Node& warnings = AddTab("set2", "ログ", &ControlDebugMode::OnClickSet2);
    warnings.Add<LogText>(AddPageText(warnings, TextRole::Caption), LogText::Options{});
    // This tab comes last, so leaving it out moves no other tab's position.
    if (Settings::Get().App == Constants::App::Client) {
        neighbours::AddSharingTuningRows(AddTab("tuning", "送信", &ControlDebugMode::OnClickTuning));
    }

    AddIconButton(GetNode(), "DebugClose", RightOf(TabBarOf(GetNode()), kTabHeight), Icon::Close).OnClick.Subscribe([] {
        DebugModeManager::Instance()->DebugModeTriggerOff();
    });
    // Runs once all tabs exist; before this no page has been hidden, and they lie on top of each
    // other.
    OnClickView();
}

Node& ControlDebugMode::AddTab(const std::string& name, std::string label, void (ControlDebugMode::*onClick)()) {
    const Box bar = TabBarOf(GetNode());
    // The close button's square is taken off first. A bar 560 wide gives (560 - 60) / 5 = 100 per
    // tab, with buttons 92 wide. The divisor stays 5 without the tuning tab.
    const float pitch = (bar.size.x - kTabHeight) / static_cast<float>(kTabCount);
    Box box = LeftOf(bar, pitch - kTabGap);
    // The new tab is not in `tabs` yet, so the first one is shifted by 0.
    box.centre.x += tabs.size() * pitch;
    Button& button = AddButton(GetNode(), name, box, std::move(label));
    // A narrow tab sets its word a little smaller rather than break it.
    button.label->style.wrap = false;
    button.OnClick.Subscribe([this, onClick] { (this->*onClick)(); });
    return *tabs.emplace_back(Tab{button, AddBox(GetNode(), name + "Object", PageOf(GetNode()))}).page;
}

void ControlDebugMode::Select(std::size_t chosen) {
    for (std::size_t position = 0; position < tabs.size(); ++position) {
        const auto& [button, page] = tabs[position];
        position == chosen ? onButtonChange(*button) : offButtonChange(*button);
        page->SetActive(position == chosen);
    }
}

}  // namespace orvale
