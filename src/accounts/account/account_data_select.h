#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account/account_records.h"
#include "platform/http/url.h"
#include "runtime/core/result.h"
#include "runtime/scene/component.h"

namespace orvale {

// What the components that ask about an account have in common.
class AccountEnquiry : public Component {
public:
    // Base64 to text.
    static Result<std::string> KeyLessDecode(std::string_view text);

protected:
    // Adds the pack to the form and yields the reply. After a failure or under maintenance it never ends: a dialog
    // says why, in the words for `className`, and its button quits.
    static RoutineOf<std::string> Ask(std::string url, HttpFields form, std::string className);
};

// The account with its packs and trainees, as the cloud last told them.
class AccountDataSelect : public AccountEnquiry {
public:
    // The trainees' positions are those in the chosen pack. After a failure or a refusal the routine never ends: a
    // dialog says why, and its button quits.
    Routine GetAccountData(std::string account);

    bool HasFreeMode() const { return loginAccountData.pack == Constants::Pack::haveFreeMode; }

    AccountUserDataInfo loginAccountData;
    std::vector<PackDataInfo> packDataList;
    std::vector<UserDataInfo> userDataList;
    // From the confirmation of a person number until the next login begins.
    std::optional<UserDataInfo> loginUserData;
};

// Has the cloud refresh where a trainee's course leads; only the development environment offers that. It ends as
// GetAccountData does.
class DestinationAgoContent : public AccountEnquiry {
public:
    static Routine RefreshDestination(std::string account, std::string user_id, std::string now_scenario);
};

}  // namespace orvale
