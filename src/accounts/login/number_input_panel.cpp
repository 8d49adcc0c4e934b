/*
 * Builds the keypad and takes the marked number from the OK button to the start of the course. One
 * key in each grid is marked at any time, and the number is read from the labels of those two
 * keys. OK starts ShowUserCheckDialog, which fetches the user data and either reports a problem or
 * asks for confirmation. A yes stores the number, locks the panels and starts Test, which logs the
 * trainee in and hands over to the pack panel.
 */
#include "accounts/login/number_input_panel.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/course/pack_scenario_manager.h"
#include "accounts/login/login_card.h"
#include "accounts/login/login_scene_manager.h"
#include "accounts/notices.h"
#include "engine/dialogs/dialog_const.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

using namespace LoginCard;

constexpr std::string_view alphabetButtonTexts = "ABCDEFGHI";
// Like the letters, nine characters for a grid of three by three. A tenth would land in a fourth
// row, below the grid's box.
constexpr std::string_view numberButtonTexts = "123456789";
constexpr int kColumns = 3;
constexpr Vec2 kGridSize{488, 368};

}  // namespace

void QD_NumberInputPanel::OnCreate() {
    Node& node = GetNode();
    AddFrame(node, "受講者番号の入力");
    Column body(kBody);

    const Box top = body.Next(kButtonHeight, 32);
    AddInstruction(node, LeftOf(top, top.size.x - kButtonWidth), "アルファベットと数字を1つずつ選択してください")
        .style.anchor = TextAnchor::MiddleLeft;
    numberDisplay = AddNumberDisplay(node, RightOf(top, kButtonWidth));

    const Box grids = body.Next(kGridSize.y);
    alphabetPanel = AddBox(node, "alphabetPanel", LeftOf(grids, kGridSize.x));
    numberPanel = AddBox(node, "numberPanel", RightOf(grids, kGridSize.x));

    body.SkipToLast(kButtonHeight);
    const Box row = body.Next(kButtonHeight);
    quitButton = AddButton(node, "QuitButton", LeftOf(row, kButtonWidth), "終了", ButtonKind::Normal, Icon::Exit);
    freemodeButton = AddButton(node, "FreemodeButton", {row.centre, {kButtonWidth, kButtonHeight}}, "フリー（自習）");
    okButton = AddButton(node, "OkButton", RightOf(row, kButtonWidth), "OK", ButtonKind::Primary);

    ButtonEventSet();
    // Comes after the display and both grids are made, because marking the first keys writes to
    // the display.
    GenerateInputButtons();
}

void QD_NumberInputPanel::ButtonEventSet() {
    okButton->OnClick.Subscribe([this] { OnClickOkButton(); });
    quitButton->OnClick.Subscribe(OnClickQuitButton);
    freemodeButton->OnClick.Subscribe([this] { OnClickFreemodeButton(); });
}

void QD_NumberInputPanel::GenerateInputButtons() {
    Log::Debug("generateInputButtons : ");
    for (const char letter : alphabetButtonTexts) InstantiateButton({letter}, *alphabetPanel);
    for (const char digit : numberButtonTexts) InstantiateButton({digit}, *numberPanel);
    // Goes through the same path as a click. The first pass marks the letter while no digit is
    // set, so only the second one writes the display, with "A1". The lookup includes inactive
    // nodes because the login panel switches this panel's node off before adding it.
    for (const Ref<Node>& grid : {alphabetPanel, numberPanel}) {
        ChangeActiveButton(*grid->Find<Button>(Lookup::IncludeInactive));
    }
}

void QD_NumberInputPanel::InstantiateButton(const std::string& buttonText, Node& parent) {
    // Counted before the key is added, so a grid may hold nothing but keys. Index 2, the "C",
    // gives cell (1, 1) at the top right; index 4, the "E", gives (0, 0) in the centre.
    const int index = static_cast<int>(parent.Children().size());
    const Vec2 cell(index % kColumns - 1, 1 - index / kColumns);
    // Three keys have only two gaps between them. Adding a gap before dividing makes three pitches
    // less one gap exactly 488 wide.
    const Vec2 pitch = (kGridSize + Theme::kGap) / float{kColumns};
    Button& key = AddButton(parent, "Button_" + buttonText, {cell * pitch, pitch - Theme::kGap}, buttonText);
    key.label->style.size = Theme::kTitleSize;
    key.OnClick.Subscribe([this, &key] { OnClickNumberInputButton(&key); });
}

void QD_NumberInputPanel::OnClickNumberInputButton(Button* clickedButton) {
    if (clickedButton) ChangeActiveButton(*clickedButton);
}

void QD_NumberInputPanel::ChangeActiveButton(Button& clickedButton) {
    // The parent tells letters from digits, so a key must be a direct child of its grid.
    const Node& grid = *clickedButton.GetNode().Parent();
    (&grid == alphabetPanel.Get() ? activeAlphabetButton : activeNumberButton) = clickedButton;
    // Unmarks the whole grid first; after the next line it would take the new mark away again.
    ResetButtonColor(grid);
    SetButtonKind(clickedButton, ButtonKind::Primary);
    if (activeAlphabetButton && activeNumberButton) ShowNumber(*numberDisplay, MarkedNumber());
}

void QD_NumberInputPanel::ResetButtonColor(const Node& buttonPanel) {
    // Each child must carry a Button, as the result is dereferenced unchecked.
    for (const Node* key : buttonPanel.Children()) SetButtonKind(*key->Get<Button>(), ButtonKind::Normal);
}

std::string QD_NumberInputPanel::MarkedNumber() const {
    // Needs both keys marked, which holds once GenerateInputButtons has run. "B" and "7" give
    // "B7".
    return activeAlphabetButton->label->GetText() + activeNumberButton->label->GetText();
}

void QD_NumberInputPanel::OnClickOkButton() {
    // The check ends as soon as it has put up its notice or question. From then on the open dialog
    // is what blocks another press.
    if (userCheck.Running() || Notices::AnyOpen()) return;
    userCheck = StartRoutine(ShowUserCheckDialog());
}

// A check that is under way has emptied the pack list, in which free mode looks for its pack. A notice of the keypad,
// among them the one that points to this button, goes with it.
void QD_NumberInputPanel::OnClickFreemodeButton() {
    if (userCheck.Running()) return;
    Notices::Close();
    CloseNumberInputPanel();
    LoginScene().LoginPanel->CallDeviceIDPanel();
}

void QD_NumberInputPanel::OnClickQuitButton() {
    Notices::Quit();
}

void QD_NumberInputPanel::CloseNumberInputPanel() {
    InputPanelSetActive(false);
    // Undoes the switch-off made when the packs were about to be offered.
    LoginScene().LoginPanel->ButtonInteractable(true);
}

Routine QD_NumberInputPanel::ShowUserCheckDialog() {
    // Read before the wait, during which other keys can still be marked. The check and the
    // question both keep to the number that stood there when OK was pressed.
    const std::string number = MarkedNumber();
    Log::Debug("入力:{}", number);
    co_await Accounts().SetUserDataList();
    if (!Accounts().GetUserDataInfo(number)) {
        Notices::Tell(
            {"未登録のユーザ番号が選択されました",
             "ユーザ番号に間違いがないか確認してください\nログイン出来ない場合は管理者にお問い合わせください"});
    } else if (Accounts().OnlySelfMode()) {
        Notices::Announce("自習モード以外にパックが存在しません。",
                          "フリーボタンより自習モードを選択するか\nパックを追加してください。");
    } else {
        AskWhetherItIs(number);
    }
}

void QD_NumberInputPanel::AskWhetherItIs(const std::string& number) {
    // Holds its own copy of the number: the answer comes after the routine that owns the original
    // has ended.
    const auto confirm = [this, number] {
        // The question stays on view without usable buttons, so it cannot be answered twice. The
        // number is stored before Test starts, because the trainee is logged in with it.
        Notices::DisableButtons();
        LoginScene().LockPanels();
        LoginScene().LoginPanel->SetPersonNumber(number);
        StartRoutine(Test());
    };
    // No only closes the question, which leaves the keypad ready for another number.
    Notices::Ask(DialogConst::Title::CONFIRM, number + "さんですか?", {DialogConst::ButtonText::YES, confirm},
                 {DialogConst::ButtonText::NO, Notices::Close})
        .SetMessageAlignment(TextAnchor::MiddleCenter);
}

Routine QD_NumberInputPanel::Test() {
    co_await QD_LoginSceneManager::NoLogin();
    if (CourseTrainee().now_scenario == CoursePosition::kUnderConstruction) {
        // On false the routine stops here: no course is handed over and the keypad is not hidden.
        if (!co_await PackScenarioManager::CheckUcon()) co_return;
        co_await Accounts().SetUserDataList();
    }
    LoginScene().LoginPanel->LoginPanelPackPlayStart();
    InputPanelSetActive(false);
}

}  // namespace orvale
