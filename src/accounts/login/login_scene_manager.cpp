/*
 * Sets up the login scene and offers the steps of the login as routines for others to await.
 * OnCreate builds the panels, and OnStart clears what the previous login left before the account
 * data is set from the local file. The two limit dialogs end in a wait without end, so a routine
 * that awaits one of them goes no further.
 */
#include "accounts/login/login_scene_manager.h"

#include "accounts/account/account_data_manager.h"
#include "accounts/login/login_card.h"
#include "accounts/login/setting_panels.h"
#include "accounts/notices.h"
#include "classroom/scenario_stage.h"
#include "content/storage/path_caller.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr int kFrameRate = 60;
constexpr float kPanelGap = 24;
// With one card in, a storage row is as tall as a play-mode row.
constexpr float kPlayModeHeight = 528;

}  // namespace

void QD_LoginSceneManager::OnCreate() {
    World::Current().targetFrameRate = kFrameRate;
    // First, since the storage in use depends on it.
    Settings::Get().isQD = true;

    Node& canvas = GetNode();
    LoginPanel = AddBox(canvas, "QD_LoginPanel", LoginCard::kPlace).Add<QD_LoginPanel>();
    // The side column gets the menu area's width less the card's 1120 and the gap of 24. Its
    // storage panel then takes the height that 528 and another 24 leave over.
    Column side(RightOf(kMenuArea, kMenuArea.size.x - LoginCard::kPlace.size.x - kPanelGap));
    AddBox(canvas, "QD_PlayModePanel", side.Next(kPlayModeHeight, kPanelGap)).Add<QD_PlayModePanel>();
    AddBox(canvas, "QD_StoragePanel", side.Next(kMenuArea.size.y - kPlayModeHeight - kPanelGap)).Add<QD_StoragePanel>();
}

void QD_LoginSceneManager::OnStart() {
    PathCaller::UpdatePath();
    QD_AccountDataManager& accounts = Accounts();
    // The number and the user data outlast the scene, so a reload would otherwise begin with the
    // last trainee's.
    accounts.personNumber.clear();
    accounts.AccountDataSelect->loginUserData.reset();
    accounts.SetAccountDataFromLocalFile();
}

Routine QD_LoginSceneManager::UserLogin() {
    return Accounts().SetUserDataList();
}

Routine QD_LoginSceneManager::CheckMonthPlayLimit() {
    return Accounts().CheckReachMonthPlayLimit();
}

Routine QD_LoginSceneManager::CheckDayPlayLimit() {
    return Accounts().CheckReachDayPlayLimit();
}

Routine QD_LoginSceneManager::ShowReachMonthLimitDialog() {
    Notices::Tell({"毎月の再生上限に達しました", "月の再生回数上限に達しました\n管理者にお問い合わせください"},
                  Notices::Quit);
    co_await Notices::EndOfRoad();
}

Routine QD_LoginSceneManager::ShowReachDayLimitDialog() {
    const std::string message =
        fmt::format("1日{}回の再生回数上限に達しました\nまた後日研修を行ってください", Accounts().GetDayPlayLimit());
    // Tell closes the dialog before it reloads, while the routine below is still waiting.
    Notices::Tell({"本日の再生上限に達しました", message}, Notices::ReloadLogin);
    co_await Notices::EndOfRoad();
}

Routine QD_LoginSceneManager::NoLogin() {
    // Must come before the day's check, which concerns the trainee logged in here.
    Accounts().LogInTrainee();
    co_await CheckDayPlayLimit();
    Log::Debug("一日の再生回数チェックコルーチン終了");
}

Routine QD_LoginSceneManager::Login() {
    // The keypad keeps this order too: the user data, the trainee, then the day's limit. The old
    // scenario is cleared only after the limit's check has ended.
    co_await UserLogin();
    co_await NoLogin();
    ClearScenario();
    Notices::ShowPreparing();
}

void QD_LoginSceneManager::LockPanels() const {
    // Reaches the controls below this node. The keypad turns off the buttons of its open question
    // separately, through Notices::DisableButtons.
    for (Control* control : GetNode().FindAll<Control>()) LoginCard::SetUsable(*control, false);
}

}  // namespace orvale
