/*
 * Builds the settings page and switches it between two views: a pair of menu halves, and a storage
 * chooser that takes their place. Open makes that switch and also refreshes the name of the
 * storage in use, so the click on the storage row, a finished choice and each new showing of the
 * panel all go through it. The handlers that leave the account or the free mode reset shared state
 * first and change the scene or account last.
 */
#include "frontend/panels/setting_panel.h"

#include "catalogue/dialogs/content_list_dialog.h"
#include "content/storage/storage_manager.h"
#include "content/theme/initializer.h"
#include "engine/dialogs/client_dialog_manager.h"
#include "engine/scenes/scene_names.h"
#include "engine/settings/settings.h"
#include "frontend/scene/input_scene_manager.h"
#include "frontend/temp_setting.h"
#include "frontend/widgets/menu_widgets.h"
#include "frontend/widgets/play_mode_chooser.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr float kBackWidth = 200;
constexpr float kBodyHeight = 696;
constexpr float kHeadingHeight = 56;
constexpr float kRowsHeight = kBodyHeight - kHeadingHeight - Theme::kGap;
// Four rows and the three gaps between them fill the space under the heading. With a gap of g that
// space is 640 - g, and a row is 160 - g high. A fifth row in BuildContentMenu would run over the
// edge.
constexpr float kRowHeight = (kRowsHeight - 3 * Theme::kGap) / 4;
constexpr float kSelectorWidth = 900;

// Returns the room under the heading.
Column AddHeading(Node& menu, std::string text) {
    Column column({{}, menu.Size()});
    AddLabel(menu, "Heading", column.Next(kHeadingHeight), std::move(text), TextRole::Heading, TextAnchor::MiddleLeft);
    return column;
}

// Keeps the page reached in the scenario list from carrying over once the user has left.
void ForgetListPage() {
    TempSetting::InputScene::Get().selectScenarioCurrentPage = TempSetting::InputScene::kUnset;
}

}  // namespace

void SettingPanel::OnCreate() {
    Node& panel = AddMenuPanel(GetNode(), kMenuArea);
    Column column = Column::Inside(kMenuArea.size);
    const Box header = column.Next(Theme::kControlHeight, 32);
    AddLabel(panel, "Title", header, "設定", TextRole::Title);
    AddMenuRow(panel, "BackButton", LeftOf(header, kBackWidth), Icon::Left, "戻る").OnClick.Subscribe([this] {
        OnClickBackButton();
    });

    const Box body = column.Next(kBodyHeight);
    const float halfWidth = (body.size.x - Theme::kPadding) / 2;
    LeftMenu = AddBox(panel, "LeftMenu", LeftOf(body, halfWidth));
    AddBox(*LeftMenu, "PlayModes", AddHeading(*LeftMenu, "再生モード").Next(kRowsHeight)).Add<PlayModeChooser>();
    RightMenu = AddBox(panel, "RightMenu", RightOf(body, halfWidth));
    BuildContentMenu(*RightMenu);

    // The chooser lies over the middle of both halves, which is why Open never shows it together
    // with them.
    StorageSelector =
        AddBox(panel, "StorageSelector", {body.centre, {kSelectorWidth, kBodyHeight}}).Add<StorageChooser>();
    // Going back through Open also writes the newly chosen storage's name into the menu row.
    StorageSelector->OnChosen.Subscribe([this] { Open(Page::Menu); });
}

void SettingPanel::BuildContentMenu(Node& menu) {
    Column rows = AddHeading(menu, "コンテンツとアカウント");
    AddMenuRow(menu, "PreDLStart", rows.Next(kRowHeight), Icon::Download, "事前ダウンロード開始",
               "動画を含むコンテンツを端末に保存します")
        .OnClick.Subscribe(OnClickPreDLStart);
    AddMenuRow(menu, "PreDLDelete", rows.Next(kRowHeight), Icon::Trash, "コンテンツの削除",
               "端末に保存したコンテンツを削除します")
        .OnClick.Subscribe(OnClickPreDLDelete);

    Button& storageSelect =
        AddMenuRow(menu, "StorageSelect", rows.Next(kRowHeight), Icon::Menu, "保存先の選択", "保存先：");
    storageSelect.OnClick.Subscribe([this] { OnClickStorageSelect(); });
    // Found by node name, so this has to match the name that AddMenuRow gives the label.
    // ShowStorageInUse replaces the text passed above.
    storageInUse = storageSelect.GetNode().Find("Explanation", Lookup::IncludeInactive)->Get<Text>();

    // Read once, as the panel is created: the last row doesn't change if the mode does later.
    // Either branch adds one row, which keeps the total at the four that kRowHeight allows for.
    if (Settings::Get().FreeMode) {
        AddMenuRow(menu, "ReturnQDLogin", rows.Next(kRowHeight), Icon::Exit, "ログイン画面に戻る",
                   "自習モードを終了します")
            .OnClick.Subscribe(OnClickReturnQDLogin);
    } else {
        AddMenuRow(menu, "ChangeSigninAccount", rows.Next(kRowHeight), Icon::Person, "アカウントの変更",
                   "サインイン画面に戻ります")
            .OnClick.Subscribe([this] { ChangeSigninAccount(); });
    }
}

// Starts from the menu even if the panel was last left on the storage chooser.
void SettingPanel::OnShown() {
    Open(Page::Menu);
    CheckStorage();
}

void SettingPanel::CheckStorage() {
    StorageSelector->CheckStorage();
    // Open has written the name already, but before the check; this writes the storage that is
    // active after it.
    ShowStorageInUse();
}

void SettingPanel::ShowStorageInUse() {
    storageInUse->SetText("保存先：" + StorageManager::Instance()->GetActiveStorage().name);
}

void SettingPanel::Open(Page page) {
    // The names must be those that ChangeShowMenu compares with, as it ignores others without a
    // word.
    for (const char* half : {"Left", "Right"}) ChangeShowMenu(half, page == Page::Menu);
    StorageSelector->GetNode().SetActive(page == Page::Storages);
    ShowStorageInUse();
}

void SettingPanel::ChangeShowSettingsPanel(bool isShow) {
    Open(Page::Menu);
    GetNode().SetActive(isShow);
    const InputSceneManager& scene = *InputSceneManager::Instance();
    // The top panel comes back only if neither the group panel nor the sign-in panel is up.
    // Closing the settings while the group panel is shown, for example, leaves the top panel
    // hidden.
    scene.TopPanel->GetNode().SetActive(!isShow && !scene.GroupPanel->Shown() && !scene.SigninPanel->Shown());
}

void SettingPanel::ChangeShowMenu(std::string_view menuName, bool show) {
    if (menuName == "Left") LeftMenu->SetActive(show);
    if (menuName == "Right") RightMenu->SetActive(show);
}

void SettingPanel::OnClickPreDLStart() {
    ClientDialogManager::Instance()->CallContentListDialog(ContentListDialog::kSelectDownload);
}

void SettingPanel::OnClickPreDLDelete() {
    ClientDialogManager::Instance()->CallContentListDialog(ContentListDialog::kSelectDelete);
}

void SettingPanel::OnClickStorageSelect() {
    Log::Debug("SettingPanel : OnClickStorageSelect : {}",
               StorageManager::Instance()->GetActiveStorage().path.string());
    Open(Page::Storages);
}

// LeaveAccount comes last, so that it runs with the process already set to Waitting and the list
// page forgotten.
void SettingPanel::OnClickReturnSignin() {
    GetNode().SetActive(false);
    Initializer::Instance()->currentProcess = Initializer::InitProcess::Waitting;
    ForgetListPage();
    InputSceneManager::Instance()->LeaveAccount();
}

void SettingPanel::OnClickReturnQDLogin() {
    Settings& settings = Settings::Get();
    // Both settings are changed before the load, so the login scene starts outside the free mode.
    settings.TrainingMode = Constants::ClientTrainingMode::Before;
    settings.FreeMode = false;
    ForgetListPage();
    Scenes().Load(SceneNames::kQdLogin);
}

}  // namespace orvale
