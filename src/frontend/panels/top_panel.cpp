/*
 * Builds the menu and the paged list of scenarios, and keeps the list in step with the network and
 * the catalogue. OnShown restores the page last used, and FollowNetAccess then shows either the
 * offline notice or the cards. Online, the page is drawn at once from the entries already known,
 * then again when Refresh has ended. Page changes go through TurnTo, which also stores the number
 * for the next time the panel is shown. A chosen card leads to Choose, which hands the scenario to
 * the managers and the scene.
 */
#include "frontend/panels/top_panel.h"

#include <algorithm>

#include "catalogue/preparation/scenario_manager.h"
#include "content/cloud/s3_connection.h"
#include "engine/settings/settings.h"
#include "frontend/debug/debug_mode_manager.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/temp_setting.h"
#include "frontend/widgets/menu_widgets.h"

namespace orvale {
namespace {

constexpr float kMenuWidth = 440;
constexpr float kPanelGap = 24;
constexpr float kMenuRowHeight = 76;
// Three rows of cards share this height: with two gaps of 20 between them, each card is 192 high.
constexpr float kGridHeight = 616;
constexpr int kColumns = 2;
constexpr float kCardGap = 20;
constexpr Vec2 kPagerSize{520, Theme::kControlHeight};
constexpr float kPageButtonWidth = 140;

Node& AddOfflineNotice(Node& panel, Box box) {
    Node& notice = AddRoundedRectangle(panel, "OfflineNotice", box, Theme::kWell).GetNode();
    AddIcon(notice, "Icon", {{0, 90}, Vec2(120)}, Icon::Cloud, Theme::kMutedText);
    AddLabel(notice, "Title", {{0, -20}, {box.size.x, 56}}, "オフラインです", TextRole::Heading);
    AddLabel(notice, "Text", {{0, -76}, {box.size.x, 44}}, "接続が戻ると、コンテンツの一覧が表示されます。").color =
        Theme::kMutedText;
    return notice;
}

}  // namespace

// The two panels take the menu area between them, with kPanelGap left free in the middle.
void TopPanel::OnCreate() {
    BuildMenu(AddMenuPanel(GetNode(), LeftOf(kMenuArea, kMenuWidth)));
    BuildList(AddMenuPanel(GetNode(), RightOf(kMenuArea, kMenuArea.size.x - kMenuWidth - kPanelGap)));
}

void TopPanel::BuildMenu(Node& panel) {
    Column column = Column::Inside(panel.Size());
    AddBrand(panel, column.Next(64, 24));
    guideTitle = AddLabel(panel, "guideTitle", column.Next(52, 8), "", TextRole::Heading, TextAnchor::MiddleLeft);
    guideText = AddLabel(panel, "guideText", column.Next(96), "", TextRole::Caption, TextAnchor::UpperLeft);

    // Each call takes the next slot of the shared column, so the order of the calls is the order
    // on screen. A row that is left out leaves no hole. The button is returned for callers that
    // want to restyle it.
    const auto addRow = [&](std::string name, Icon icon, std::string label, std::function<void()> action) -> Button& {
        Button& row = AddMenuRow(panel, std::move(name), column.Next(kMenuRowHeight), icon, std::move(label));
        row.OnClick.Subscribe(std::move(action));
        return row;
    };
    SetButtonKind(addRow("GroupTraining", Icon::Group, "集合研修に接続", [this] { OnClickGroupTraining(); }),
                  ButtonKind::Primary);
    addRow("SettingButton", Icon::Gear, "設定", OnClickSetting);
    // Free mode is left by way of the login scene, from the settings.
    if (!Settings::Get().FreeMode) addRow("ReturnLoginButton", Icon::Person, "サインアウト", OnClickReturnSignin);
    addRow("AppExit", Icon::Exit, "アプリを終了", OnClickAppExit);
    if (Settings::Get().Env == Constants::ENV::DEV)
        addRow("DebugModeTarget", Icon::Signal, "デバッグ", OnClickOpenDebug);

    column.SkipToLast(64);
    AddFooter(panel, column.Next(64), TextAnchor::MiddleLeft);
}

void TopPanel::BuildList(Node& panel) {
    Column column = Column::Inside(panel.Size());
    const Box header = column.Next(64, 24);
    AddLabel(panel, "Title", header, "コンテンツ", TextRole::Title, TextAnchor::MiddleLeft);
    AddIcon(panel, "AccountIcon", RightOf(header, Theme::kIconSize), Icon::Person, Theme::kMutedText);
    // The name gets half the header's width, and ends one gap before the icon.
    const Box besideIcon = LeftOf(header, header.size.x - Theme::kIconSize - Theme::kGap);
    accountName = AddLabel(panel, "AccountName", RightOf(besideIcon, header.size.x / 2), "", TextRole::Body,
                           TextAnchor::MiddleRight);
    accountName->color = Theme::kMutedText;

    const Box grid = column.Next(kGridHeight, 24);
    // The notice and the cards occupy the same box, so FollowNetAccess must keep one of the two
    // inactive. The empty notice and the pager are children of scenarioSelectPanel and disappear
    // with it.
    offlineNotice = AddOfflineNotice(panel, grid);
    scenarioSelectPanel = panel.AddChild("scenarioSelectPanel");
    BuildCards(AddBox(*scenarioSelectPanel, "scenarios", grid));
    emptyNotice = AddLabel(*scenarioSelectPanel, "EmptyNotice", grid, "表示できるコンテンツがありません。");
    BuildPager(AddBox(*scenarioSelectPanel, "Pager", {column.Next(kPagerSize.y).centre, kPagerSize}));
}

void TopPanel::BuildCards(Node& grid) {
    // One gap is added before dividing because the last card in a row or column has none after it.
    // For the height: (616 + 20) / 3 = 212 from card to card, less 20 gives cards of 192.
    const Vec2 pitch = (grid.Size() + kCardGap) / Vec2(kColumns, kPageSize / kColumns);
    const Vec2 size = pitch - kCardGap;
    // Boxes are placed by their centres, measured from the centre of the grid. The rows therefore
    // lie at 212, 0 and -212.
    const Vec2 first = (grid.Size() - size) * Vec2(-0.5f, 0.5f);
    for (int place = 0; place < kPageSize; ++place) {
        // Places run along a row first: place 3 is in column 1 of row 1, the right-hand card of
        // the middle row.
        const Box box{first + pitch * Vec2(place % kColumns, -(place / kColumns)), size};
        ScenarioCard& card = AddBox(grid, fmt::format("Scenario_{}", place + 1), box).Add<ScenarioCard>();
        card.OnChosen.Subscribe(Choose);
        scenarios.emplace_back(card);
    }
}

void TopPanel::BuildPager(Node& pager) {
    const Box whole{{}, pager.Size()};
    minus = AddIconButton(pager, "PageMinus", LeftOf(whole, kPageButtonWidth), Icon::Left);
    plus = AddIconButton(pager, "PagePlus", RightOf(whole, kPageButtonWidth), Icon::Right);
    pageNum = AddLabel(pager, "pageNum", {{}, whole.size - Vec2(2 * kPageButtonWidth, 0)}, "");
    minus->OnClick.Subscribe([this] { OnClickPageMinus(); });
    plus->OnClick.Subscribe([this] { OnClickPagePlus(); });
}

void TopPanel::OnShown() {
    const int kept = TempSetting::InputScene::Get().selectScenarioCurrentPage;
    // A negative number means that no page has been kept. Zero is a valid kept value, and Refresh
    // turns it into page 1.
    now = kept >= 0 ? kept : 1;
    accountName->SetText(SigninInfo::GetUserName());
    FollowNetAccess();
}

void TopPanel::OnStep() {
    // The node's own active state serves as the memory of the last known access, so a change is
    // acted on once and not at each step.
    if (scenarioSelectPanel->ActiveSelf() != Settings::Get().NetAccess) FollowNetAccess();
}

void TopPanel::FollowNetAccess() {
    const bool online = Settings::Get().NetAccess;
    scenarioSelectPanel->SetActive(online);
    offlineNotice->SetActive(!online);
    if (!online) return;
    // What is known already fills the page until the cloud has answered.
    ShowScenarioPage();
    // Not awaited: the page drawn above stays in use while the catalogue loads.
    StartRoutine(Refresh());
}

Routine TopPanel::Refresh() {
    co_await Catalogue::Refresh();
    // The list may have shrunk. Page 5 of a list that now has 14 entries becomes page 3.
    TurnTo(now <= 0 ? 1 : std::min(now, PageCount()));
}

int TopPanel::PageCount() {
    // Rounds up: 12 entries give 2 pages, 13 give 3, and none gives 0.
    return (static_cast<int>(Catalogue::Entries().size()) + kPageSize - 1) / kPageSize;
}

void TopPanel::TurnTo(int wanted) {
    now = TempSetting::InputScene::Get().selectScenarioCurrentPage = wanted;
    ShowScenarioPage();
}

void TopPanel::ShowScenarioPage() {
    const Scenarios& entries = Catalogue::Entries();
    // Until a refresh has ended, the kept page may lie beyond the list.
    const int shownPage = std::min(now, PageCount());
    // Page 3 starts at entry 12. In an empty list shownPage is 0, and without the lower bound the
    // negative index would turn into a huge unsigned one.
    std::size_t next = static_cast<std::size_t>(std::max(shownPage - 1, 0)) * kPageSize;
    for (const Ref<ScenarioCard>& card : scenarios) {
        if (next < entries.size()) {
            card->Show(entries[next++]);
        } else {
            // Cards are reused from page to page, so those past the end must be cleared. With 14
            // entries, page 3 shows two cards and blanks four.
            card->Blank();
        }
    }
    pageNum->SetText(fmt::format("{}　/　{}", shownPage, PageCount()));
    minus->SetInteractable(shownPage > 1);
    plus->SetInteractable(now < PageCount());
    emptyNotice->SetEnabled(entries.empty());
}

void TopPanel::OnClickPagePlus() {
    // Checks the bound itself, since the list can change between the last drawing of the button
    // and the press.
    if (now < PageCount()) TurnTo(now + 1);
}

void TopPanel::OnClickPageMinus() {
    if (now > 1) TurnTo(now - 1);
}

void TopPanel::Choose(const JsonScenario& scenario) {
    ResourceManager::Get().scenario = scenario;
    ScenarioManager::Instance()->Choose(scenario);
    // Comes last, so both managers already hold the scenario when the scene is told.
    InputSceneManager::Instance()->OnClickScenarioSelect(scenario.id, scenario.name);
}

void TopPanel::OnClickGroupTraining() {
    // Joining does not wait for the end of this refresh.
    StartRoutine(Refresh());
    InputSceneManager::Instance()->JoinGroup();
}

void TopPanel::OnClickSetting() {
    InputSceneManager::Instance()->SettingPanel->ChangeShowSettingsPanel(true);
}

void TopPanel::OnClickAppExit() {
    World::Current().RequestQuit();
}

void TopPanel::OnClickOpenDebug() {
    DebugModeManager::Instance()->onClick();
}

void TopPanel::OnClickReturnSignin() {
    InputSceneManager& scene = *InputSceneManager::Instance();
    // ShowScenarioPage draws the known entries before a refresh has ended. Entries left here would
    // appear under the next account.
    Catalogue::Entries().clear();
    scene.reSignin = true;
    scene.LeaveAccount();
}

}  // namespace orvale
