#include "engine/dialogs/dialog.h"

#include <optional>

#include "engine/dialogs/client_dialog_manager.h"
#include "engine/neighbours.h"
#include "runtime/core/strings.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr double kNoticeSeconds = 5;
constexpr double kPollSeconds = 1;

// Whether the button is shown.
bool Offer(Button& button, std::string_view text, Dialog::Action action) {
    const bool shown = action != nullptr;
    button.GetNode().SetActive(shown);
    if (shown) {
        button.label->SetText(text);
        button.OnClick.Subscribe(std::move(action));
    }
    return shown;
}

// A report on work in progress stays for as long as the work lasts.
bool StaysUntilClosed(std::string_view message) {
    return (Contains(message, "事前ダウンロード") || Contains(message, "再生準備中...")) &&
           !Contains(message, "マイク");
}

std::optional<float> YawTowards(Constants::Orientation wall) {
    switch (wall) {
        case Constants::Orientation::North: return 0;
        case Constants::Orientation::East: return 90;
        case Constants::Orientation::South: return 180;
        case Constants::Orientation::West: return -90;
        default: return std::nullopt;
    }
}

}  // namespace

void Dialog::OnCreate() {
    window = DialogWindow::AddTo(GetNode(), kDistance);
    leftButtonObj = window->AddButton("LeftButton");
    centerButtonObj = window->AddButton("CenterButton", ButtonKind::Primary);
    rightButtonObj = window->AddButton("RightButton");
    GetNode().SetPosition(kForward * kDistance);
    FaceTheTrainee();
}

void Dialog::Initialize(std::string_view title, std::string_view message, std::string_view rightText,
                        Action rightAction, std::string_view leftText, Action leftAction) {
    SetTitle(title);
    SetMessage(message);
    if (rightAction && leftAction) {
        SetLeftButton(leftText, std::move(leftAction));
        SetRightButton(rightText, std::move(rightAction));
    } else if (rightAction && !rightText.empty()) {
        SetCenterButton(rightText, std::move(rightAction));
    } else if (rightAction) {
        StartRoutine(WaitCloseDialog());
        StartRoutine(WaitSeconds(std::move(rightAction)));
    } else if (leftAction) {
        SetCenterButton(leftText, std::move(leftAction));
    } else if (!StaysUntilClosed(message)) {
        StartRoutine(WaitSeconds(nullptr));
    }
    window->Arrange();
}

void Dialog::SetLeftButton(std::string_view text, Action action) {
    if (Offer(*leftButtonObj, text, std::move(action))) centerButtonObj->GetNode().SetActive(false);
}

void Dialog::SetRightButton(std::string_view text, Action action) {
    if (Offer(*rightButtonObj, text, std::move(action))) centerButtonObj->GetNode().SetActive(false);
}

void Dialog::SetCenterButton(std::string_view text, Action action) {
    if (!Offer(*centerButtonObj, text, std::move(action))) return;
    leftButtonObj->GetNode().SetActive(false);
    rightButtonObj->GetNode().SetActive(false);
}

void Dialog::CloseDialog() {
    waitClose = false;
    ClientDialogManager::Instance()->openDialog = nullptr;
    GetNode().Destroy();
}

Routine Dialog::WaitSeconds(Action action) {
    co_await Seconds(kNoticeSeconds);
    if (action) action();
    waitClose = false;
}

Routine Dialog::Watch(Ref<Dialog> dialog) {
    const auto anyOpen = [] { return static_cast<bool>(ClientDialogManager::Instance()->openDialog); };
    if (dialog) dialog->waitClose = true;
    do {
        co_await Seconds(kPollSeconds);
    } while (anyOpen() && dialog && dialog->waitClose);

    if (!anyOpen()) neighbours::ReportWaiting();
    if (dialog) dialog->CloseDialog();
}

void Dialog::FaceTheTrainee() {
    const std::optional<float> yaw = YawTowards(neighbours::FacedWall());
    if (!yaw) return;
    GetNode().SetEuler({0, *yaw, 0});
    GetNode().SetPosition(GetNode().Forward() * kDistance);
}

}  // namespace orvale::inline BV::inline Tessaryn
