/*
 * Keeps the account's packs and trainees for the rest of the program and turns the cloud's play
 * counts into a go-ahead or a dialog. SetUserDataList has to come first, since GetUserDataInfo
 * searches the list it fetches. LogInTrainee then copies the trainee matching personNumber into
 * loginUserData. The daily check and count-up take their person number from that copy, while the
 * monthly ones need the account name alone.
 */
#include "accounts/account/account_data_manager.h"

#include "accounts/login/login_scene_manager.h"
#include "accounts/notices.h"
#include "accounts/records/study_records.h"
#include "runtime/core/log.h"
#include "runtime/scene/node.h"

namespace orvale {
namespace {

constexpr Notices::Wording kNoTrainees{"ユーザー情報の取得に失敗しました",
                                       "端末内のアカウントデータが正しくありません\n管理者にお問い合わせください"};
constexpr Notices::Wording kNoMonthCount{"月の再生回数の取得に失敗しました",
                                         "アカウント情報の取得に失敗しました\n時間をおいて再度お試しください\n"};
constexpr Notices::Wording kNoDayCount{"再生回数の取得に失敗しました",
                                       "ユーザーの情報の取得に失敗しました\n時間をおいて再度お試しください\n"};

// Goes by the cloud's flag and not by the number: a playcount of 30 with isReachLimit false may
// still play.
bool MayPlay(const PlayCount& count) {
    Log::Debug("{}", count.isReachLimit ? "再生不可!" : "再生可能!");
    return !count.isReachLimit;
}

// The cloud's own message goes to the log alone, while the trainee sees the fixed wording. The
// button leads back to the login, so the count can be asked for again.
Routine ShowUnreadableCount(std::string errorMsg, Notices::Wording wording) {
    if (!errorMsg.empty()) Log::Debug("{}", errorMsg);
    Notices::Tell(wording, Notices::ReloadLogin);
    co_await Notices::EndOfRoad();
}

}  // namespace

void QD_AccountDataManager::OnCreate() {
    Node& node = GetNode();
    AccountDataSelect = &node.Add<orvale::AccountDataSelect>();
    DailyPlayCountSelect = &node.Add<orvale::DailyPlayCountSelect>();
    MonthlyPlayCountSelect = &node.Add<orvale::MonthlyPlayCountSelect>();
    node.Add<SelfModeHistoryUpdate>();
    node.Add<DestinationAgoContent>();
}

Routine QD_AccountDataManager::SetUserDataList() {
    // Emptied first because GetAccountData returns without touching the lists when the account
    // name is empty or the reply is unreadable. An empty list afterwards therefore means failure,
    // and old trainees can't pass for new ones. Pointers from GetUserDataInfo dangle from here on.
    AccountDataSelect->userDataList.clear();
    AccountDataSelect->packDataList.clear();
    co_await AccountDataSelect->GetAccountData(AccountData.accountName);
    Log::Debug("ユーザー情報取得数:{}", AccountDataSelect->userDataList.size());
    if (!AccountDataSelect->userDataList.empty()) co_return;

    Log::Debug("ユーザー情報の取得に失敗");
    Notices::Tell(kNoTrainees, Notices::Quit);
    co_await Notices::EndOfRoad();
}

const UserDataInfo* QD_AccountDataManager::GetUserDataInfo(const std::string& userNo) const {
    const std::vector<UserDataInfo>& users = AccountDataSelect->userDataList;
    const auto found = std::ranges::find(users, userNo, &UserDataInfo::no);
    if (found != users.end()) return &*found;
    Log::Warning("ユーザー番号に対応するデータが存在しません");
    return nullptr;
}

// Stores a copy, so fetching the list again leaves the login intact. A number that isn't listed
// stores none, which also ends an earlier trainee's login.
void QD_AccountDataManager::LogInTrainee() {
    AccountDataSelect->loginUserData = LoggedInTrainee();
}

bool QD_AccountDataManager::OnlySelfMode() const {
    const std::vector<PackDataInfo>& packs = AccountDataSelect->packDataList;
    // The size test also guards front(), so an account without packs gives false.
    return packs.size() == 1 && packs.front().IsSelfStudy();
}

Routine QD_AccountDataManager::CheckReachMonthPlayLimit() {
    co_await MonthlyPlayCountSelect->GetPlayCountData(AccountData.accountName);
    // No count here means that the reply was unreadable or the account name empty. A failed
    // request never gets this far, because GetPlayCountData doesn't return from one.
    if (const std::optional<MonthlyPlayCount>& count = MonthlyPlayCountSelect->playCountData) {
        Log::Debug("再生日を取得した期間:{}～{} 再生回数: {}", count->preUpdateDate, count->nextUpdateDate,
                   count->playcount);
        if (!MayPlay(*count)) co_await QD_LoginSceneManager::ShowReachMonthLimitDialog();
    } else {
        co_await ShowUnreadableCount(MonthlyPlayCountSelect->errorMsg, kNoMonthCount);
    }
}

Routine QD_AccountDataManager::CheckReachDayPlayLimit() {
    co_await DailyPlayCountSelect->GetPlayCountData(AccountData.accountName, LoginUser().no);
    if (const std::optional<DailyPlayCount>& count = DailyPlayCountSelect->playCountData) {
        Log::Debug("最終日({})の再生回数 : {}", count->lastPlayDate, count->playcount);
        if (!MayPlay(*count)) co_await QD_LoginSceneManager::ShowReachDayLimitDialog();
    } else {
        co_await ShowUnreadableCount(DailyPlayCountSelect->errorMsg, kNoDayCount);
    }
}

Routine QD_AccountDataManager::UpdateDayPlayCount(CoursePosition start) {
    // This is a plain function that hands on the other routine, so the account name and number are
    // copied at the call and a later login can't change whose play is counted.
    return DailyPlayCountSelect->UpdatePlayCount(AccountData.accountName, LoginUser().no, std::move(start));
}

std::optional<UserDataInfo> LoggedInTrainee() {
    const QD_AccountDataManager* accounts = QD_AccountDataManager::Instance();
    // Looks personNumber up in the list and not in loginUserData, which is why LogInTrainee can
    // build on it.
    const UserDataInfo* trainee = accounts ? accounts->GetUserDataInfo(accounts->personNumber) : nullptr;
    return trainee ? std::optional(*trainee) : std::nullopt;
}

}  // namespace orvale
