/*
 * Builds the first login card and switches between it and three panels that lie on the same
 * rectangle. The person number button runs the month check as a routine and then goes through the
 * scene manager's PackChoice back to PackCheck here. From there the pack panel calls
 * CallPackChoicePanel when there is a choice to make, or CallNumberInputPanel at once when there
 * is none. The person number itself lives in the account manager, so this card only displays it.
 */
#include "accounts/login/login_panel.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/login/device_id_panel.h"
#include "accounts/login/login_card.h"
#include "accounts/login/login_scene_manager.h"
#include "accounts/login/number_input_panel.h"
#include "accounts/login/pack_choice_panel.h"
#include "accounts/notices.h"
#include "runtime/core/log.h"

namespace orvale {

using namespace LoginCard;

void QD_LoginPanel::OnCreate() {
    BuildOwnControls();
    packChoicePanel = AddHidden<QD_PackChoicePanel>("QD_PackChoicePanel");
    numberInputPanel = AddHidden<QD_NumberInputPanel>("QD_NumberInputPanel");
    deviceIdPanel = AddHidden<QD_DeviceIDPanel>("QD_DeviceIDPanel");
    // Stays off until ShowSignedIn turns it on; the quit and OK buttons can be pressed from the
    // start.
    SetUsable(*personNumberButton, false);
}

template <class Panel>
Panel& QD_LoginPanel::AddHidden(std::string name) {
    // Each panel gets the card's whole size, so the active one fills the same place. The node is
    // switched off before the panel is added, which keeps it out of view while it is built.
    Node& node = AddBox(GetNode(), std::move(name), {{}, kPlace.size});
    node.SetActive(false);
    return node.Add<Panel>();
}

void QD_LoginPanel::BuildOwnControls() {
    constexpr float kSpinnerSide = 96;
    constexpr float kNumberRowWidth = 720;
    Node& node = AddBox(GetNode(), "Controls", {{}, kPlace.size});
    // The controls have a node of their own because Show must hide them without switching off this
    // component's node, which is also the parent of the three panels.
    ownControls = node;
    titleText = AddFrame(node, "ログイン画面");

    Column body(kBody);
    body.Next(40);
    spinner = AddSpinner(node, {body.Next(kSpinnerSide, 24).centre, Vec2(kSpinnerSide)});
    spinner->SetActive(false);
    instruction = AddInstruction(node, body.Next(48, 56), "");

    const Box numberRow{body.Next(kButtonHeight).centre, {kNumberRowWidth, kButtonHeight}};
    // Of the row's 720, the button takes 320 at the right, and the display gets the other 400 less
    // one gap.
    personNumberDisplay = AddNumberDisplay(node, LeftOf(numberRow, kNumberRowWidth - kButtonWidth - Theme::kGap));
    personNumberButton = AddButton(node, "PersonNumber_Button", RightOf(numberRow, kButtonWidth), "番号を入力",
                                   ButtonKind::Normal, Icon::Person);
    personNumberButton->OnClick.Subscribe([this] { OnClickPersonNumberButton(); });

    body.SkipToLast(kButtonHeight);
    const Box buttons = body.Next(kButtonHeight);
    quitButton = AddButton(node, "QuitButton", LeftOf(buttons, kButtonWidth), "終了", ButtonKind::Normal, Icon::Exit);
    quitButton->OnClick.Subscribe(OnClickQuitButton);
    loginButton = AddButton(node, "OkButton", RightOf(buttons, kButtonWidth), "決定", ButtonKind::Primary);
    loginButton->OnClick.Subscribe(OnClickLoginButton);
}

const std::string& QD_LoginPanel::PersonNumber() {
    return Accounts().personNumber;
}

void QD_LoginPanel::SetPersonNumber(std::string number) {
    // Shown before it is stored, since the move on the next line leaves `number` without a
    // dependable value.
    ShowNumber(*personNumberDisplay, number);
    Accounts().personNumber = std::move(number);
}

void QD_LoginPanel::ShowSigningIn() {
    SetTitleText("ログイン中");
    instruction->SetText("この端末のアカウントでサインインしています");
    spinner->SetActive(true);
}

void QD_LoginPanel::ShowSignedIn() {
    SetTitleText("ログイン画面");
    instruction->SetText("受講者番号でログインします");
    spinner->SetActive(false);
    SetUsable(*personNumberButton, true);
}

void QD_LoginPanel::ButtonInteractable(bool flag) {
    for (const Ref<Button>& button : {personNumberButton, quitButton, loginButton}) SetUsable(*button, flag);
}

void QD_LoginPanel::OnClickPersonNumberButton() {
    // A press during a running check is dropped, so one check cannot offer the packs twice.
    if (!monthCheck.Running()) monthCheck = StartRoutine(PersonNumberButtonClicked());
}

Routine QD_LoginPanel::PersonNumberButtonClicked() {
    co_await QD_LoginSceneManager::CheckMonthPlayLimit();
    Log::Debug("月の再生回数チェックコルーチン終了");
    // Keeps this card's buttons from being used beneath the pack choice. CloseNumberInputPanel
    // turns all three back on.
    ButtonInteractable(false);
    LoginScene().PackChoice();
}

void QD_LoginPanel::OnClickLoginButton() {
    // An open notice is left alone: Announce would close it and put this one in its place.
    if (!PersonNumber().empty() || Notices::AnyOpen()) return;
    Notices::Announce("番号が未入力です", "番号を入力してから決定ボタンを押してください");
}

void QD_LoginPanel::OnClickQuitButton() {
    Notices::Quit();
}

void QD_LoginPanel::PackCheck() const {
    packChoicePanel->PackCheck();
}

void QD_LoginPanel::CallPackChoicePanel() const {
    packChoicePanel->GetNode().SetActive(true);
}

void QD_LoginPanel::CallNumberInputPanel() {
    // Does nothing when the pack choice was skipped, as that panel is then still hidden.
    packChoicePanel->GetNode().SetActive(false);
    Show(false);
    numberInputPanel->InputPanelSetActive(true);
    numberInputPanel->ShowFreeModeButton(Accounts().AccountDataSelect->HasFreeMode());
}

void QD_LoginPanel::CallDeviceIDPanel() const {
    deviceIdPanel->GetNode().SetActive(true);
}

void QD_LoginPanel::LoginPanelPackPlayStart() const {
    packChoicePanel->PackPlayStart();
}

const std::vector<std::string>& QD_LoginPanel::GetPackChoicePanelButtonNames() const {
    return packChoicePanel->GetPackButtonNames();
}

}  // namespace orvale
