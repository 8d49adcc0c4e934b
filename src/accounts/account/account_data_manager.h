#pragma once

#include <optional>
#include <string>

#include "accounts/account/account_data_select.h"
#include "accounts/account/play_limits.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// The corporate account that the device belongs to, and the trainee who is using it. Only the QD edition has one.
// A routine that runs into a failure or a limit opens a dialog and never ends; the dialog's button leads on.
class QD_AccountDataManager : public Singleton<QD_AccountDataManager> {
public:
    // Reads the account file and signs in with it. The sign-in ends with the login scene, which must be loaded.
    void SetAccountDataFromLocalFile();
    // Fetches the packs and the trainees afresh.
    Routine SetUserDataList();

    // The first with that number, until the list is fetched again; null for none.
    const UserDataInfo* GetUserDataInfo(const std::string& userNo) const;
    // Makes the trainee with `personNumber` the one whose plays are counted.
    void LogInTrainee();
    // Whether self-study is the account's one pack.
    bool OnlySelfMode() const;

    Routine CheckReachMonthPlayLimit();
    Routine CheckReachDayPlayLimit();
    // `start` is where the finished run began.
    Routine UpdateDayPlayCount(CoursePosition start);
    Routine UpdateMonthPlayCount() { return MonthlyPlayCountSelect->UpdatePlayCount(AccountData.accountName); }

    int GetDayPlayCount() const { return LoginUser().day_play_count; }
    int GetDayPlayLimit() const { return AccountDataSelect->loginAccountData.day_limit; }

    // Deciphered.
    JsonAccountData AccountData;
    // As confirmed at the login. It is kept here because it is needed long after that scene has gone.
    std::string personNumber;

    // These live as long as the manager.
    orvale::AccountDataSelect* AccountDataSelect = nullptr;
    orvale::DailyPlayCountSelect* DailyPlayCountSelect = nullptr;
    orvale::MonthlyPlayCountSelect* MonthlyPlayCountSelect = nullptr;

private:
    void OnCreate() override;
    UserDataInfo LoginUser() const { return AccountDataSelect->loginUserData.value_or(UserDataInfo{}); }
    Result<> Decipher(std::string_view accountFile);
    Routine SetupUserData();
};

// For code that runs in the QD edition only.
inline QD_AccountDataManager& Accounts() {
    return *Ref(QD_AccountDataManager::Instance());
}

// None in another edition, before a person number is confirmed, and for a number that the account does not list.
std::optional<UserDataInfo> LoggedInTrainee();

}  // namespace orvale
