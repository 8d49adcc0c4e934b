#include "classroom/console/console_screen.h"

#include "classroom/room/connection_status.h"
#include "classroom/roster/user_list_view_controller.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr float kHalfWidth = CommandController::kSize.x / 2;
constexpr float kHeaderY = 497;
constexpr float kHeaderHeight = 52;
constexpr float kBodyY = 22;
constexpr Box kViewsBox{{kHalfWidth - VideoViewController::kSize.x / 2, kBodyY}, VideoViewController::kSize};
constexpr Box kCommandsBox{{0, -476}, CommandController::kSize};

constexpr Vec2 kUsersSize{2 * kHalfWidth - kViewsBox.size.x - Theme::kGap, kViewsBox.size.y};
constexpr Box kUsersBox{{kUsersSize.x / 2 - kHalfWidth, kBodyY}, kUsersSize};
constexpr Box kUsersHeadingBox{{0, kUsersSize.y / 2 - 32}, {kUsersSize.x - 44, 48}};
constexpr Box kUserGridBox{{0, -24}, {kUsersSize.x - 2 * Theme::kGap, 794}};
constexpr float kUserSpacing = 4;
constexpr float kTallestUser = 52;
constexpr int kRowsOfOneColumn = 25;

// A stretch of the header.
constexpr Box Span(float left, float right) {
    return {{(left + right) / 2, kHeaderY}, {right - left, kHeaderHeight}};
}

}  // namespace

void ConsoleScreen::OnCreate() {
    Node& screen = GetNode();
    screen.Add<Canvas>(DrawLayer::FixedUi, Space::Screen);
    screen.Add<Image>().color = Theme::kBackdropLow;
    BuildUserList();
    auto& video = AddPanel(screen, "Video", kViewsBox).Add<VideoViewController>();
    auto& command = AddPanel(screen, "Command", kCommandsBox).Add<CommandController>();
    controller = screen.Add<SceneController>(video, command);
    // Over all but the header, which stays in reach.
    Node& setupNode = screen.AddChild("ConsoleSetup");
    setupNode.Stretch();
    setup = setupNode.Add<ConsoleSetup>(*controller);
    BuildHeader();
}

void ConsoleScreen::BuildHeader() {
    constexpr Vec2 kLampSize{18, 18};
    Node& header = GetNode().AddChild("Header");
    AddLabel(header, "Title", Span(-920, -530), "Orvale コンソール", TextRole::Heading, TextAnchor::MiddleLeft);
    lamp = AddRoundedRectangle(header, "Lamp", {{-484, kHeaderY}, kLampSize}, Theme::kMutedText, kLampSize.x / 2);
    status = AddLabel(header, "Status", Span(-462, 200), "", TextRole::Body, TextAnchor::MiddleLeft);
    selection = AddLabel(header, "Selection", Span(210, 440), "", TextRole::Body, TextAnchor::MiddleRight);
    selection->color = Theme::kAccent;
    Button& change =
        AddButton(header, "ChangeAccount", Span(460, 700), "アカウント変更", ButtonKind::Normal, Icon::Person);
    change.label->style.size = Theme::kCaptionSize;
    change.OnClick.Subscribe(*this, [this] { setup->Open(); });
    changeAccount = change.GetNode();
    Button& quit = AddButton(header, "Quit", Span(720, kHalfWidth), "アプリ終了", ButtonKind::Normal, Icon::Exit);
    quit.label->style.size = Theme::kCaptionSize;
    quit.OnClick.Subscribe(SceneController::ApplicationQuit);
}

void ConsoleScreen::BuildUserList() {
    Node& panel = AddPanel(GetNode(), "Users", kUsersBox);
    AddLabel(panel, "Heading", kUsersHeadingBox, "受講者", TextRole::Body, TextAnchor::MiddleLeft);
    headcount = AddLabel(panel, "Headcount", kUsersHeadingBox, "", TextRole::Body, TextAnchor::MiddleRight);
    emptyHint = AddLabel(panel, "EmptyHint", kUserGridBox, "受講者の接続を待っています。", TextRole::Caption);
    userGrid = AddBox(panel, "UserListView", kUserGridBox).Add<GridLayout>();
    userGrid->spacing = Vec2(kUserSpacing);
    UserListViewController::Instance()->ShowIn(userGrid->GetNode());
}

void ConsoleScreen::OnStep() {
    const int users = static_cast<int>(UserListViewController::Instance()->Entries().size());
    const std::size_t selected = controller->GetTargetConnectionIndexes().size();
    ShowHosting();
    changeAccount->SetActive(!setup->IsOpen());
    FitUserList(users);
    headcount->SetText(fmt::format("{} 名", users));
    selection->SetText(selected == 0 ? "" : fmt::format("{} 台を選択中", selected));
    emptyHint->SetEnabled(users == 0 && controller->GetHosting() == SceneController::Hosting::Running);
}

void ConsoleScreen::ShowHosting() const {
    const auto show = [this](Color color, std::string_view text) {
        lamp->color = color;
        status->SetText(text);
    };
    switch (controller->GetHosting()) {
        case SceneController::Hosting::NotYet: return show(Theme::kWarning, "準備中...");
        case SceneController::Hosting::NoAccount:
            return show(Theme::kWarning, "未設定：アカウントを入力するまで受講端末は接続できません");
        case SceneController::Hosting::Running: return show(Theme::kSuccess, ConnectionStatus::Instance()->GetText());
        case SceneController::Hosting::Stopped:
            return show(Theme::kDanger, "未接続：ネットワークの設定を確認してください");
    }
}

// The entries shrink as the class grows, so that all of them stay on view.
void ConsoleScreen::FitUserList(int users) const {
    const int columns = users > kRowsOfOneColumn ? 2 : 1;
    const int rows = std::max((users + columns - 1) / columns, 1);
    const Vec2 room = (kUserGridBox.size + kUserSpacing) / Vec2(columns, rows) - kUserSpacing;
    userGrid->columns = columns;
    userGrid->cellSize = {room.x, std::min(room.y, kTallestUser)};
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
