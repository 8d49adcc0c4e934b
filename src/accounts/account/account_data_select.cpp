/*
 * Sends the account's questions to the cloud through Ask, which returns a body only if the request
 * succeeded and no maintenance is announced. Callers therefore handle the content of a reply and
 * never a network error. GetAccountData replaces the account, the packs and the trainees together,
 * or leaves all three alone.
 */
#include "accounts/account/account_data_select.h"

#include "accounts/account/flat_replies.h"
#include "accounts/cloud_post.h"
#include "accounts/notices.h"
#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "runtime/core/log.h"

namespace orvale {

Result<std::string> AccountEnquiry::KeyLessDecode(std::string_view text) {
    return S3Connection::KeyLessDecode(text);
}

RoutineOf<std::string> AccountEnquiry::Ask(std::string url, HttpFields form, std::string className) {
    // Read once, so that the log names the pack that was sent even if the settings change while
    // the request is under way.
    const std::string pack = Settings::Get().Pack;
    form.insert(form.end(), {{"Pn", Crypto::Encrypt(pack)}, {"Content-Type", kJsonContentType}});
    HttpResponse response = co_await PostToCloud(url, form, {.bodyLimit = RecordLimits::kAccountReply});
    if (!response.Succeeded()) {
        Log::Debug("■ :{}", response.error);
        TextLogManager::WriteTextLog(fmt::format(
            "[エラー] ユーザーデータのリスト取得処理でエラー : パック=[{}] : エラー=[{}]", pack, response.error));
        Notices::ShowNetworkError(className);
        co_await Notices::EndOfRoad();
    }
    Log::Debug("■ :check : {}", std::string_view(response.body).substr(0, RecordLimits::kLoggedPrefix));
    // Maintenance is announced in the body of a request that succeeded, so it has to be caught
    // before the body is handed on as data.
    if (Notices::ShowsMaintenance(response.body)) co_await Notices::EndOfRoad();
    co_return std::move(response.body);
}

Routine AccountDataSelect::GetAccountData(std::string account) {
    if (account.empty()) co_return;
    const HttpFields form = {{"Key", Crypto::Encrypt(account)}};
    const std::string text = co_await Ask(URLBranch::AccountDataSelect(), form, "AccountDataSelect");
    // This answer is bare text and not a list. It is compared before the parsing, which would
    // merely find it unreadable and return without a dialog.
    if (text == "zero pack") {
        Notices::Tell({"", "パック情報の取得に失敗しました：管理者にお問い合わせください。", "<確認>"}, Notices::Quit);
        co_await Notices::EndOfRoad();
    }

    std::optional<AccountDataReply> reply = ReadAccountDataReply(text, RecordLimits::Get().records);
    // An unreadable reply changes nothing here; SetUserDataList notices it by the list it emptied
    // beforehand.
    if (!reply) co_return;
    loginAccountData = std::move(reply->account);
    packDataList = std::move(reply->packs);
    userDataList = std::move(reply->users);
}

Routine DestinationAgoContent::RefreshDestination(std::string account, std::string user_id, std::string now_scenario) {
    if (account.empty() || user_id.empty() || now_scenario.empty()) co_return;
    const HttpFields form = {
        {"Ac", Crypto::Encrypt(account)}, {"No", Crypto::Encrypt(user_id)}, {"Nc", Crypto::Encrypt(now_scenario)}};
    // The reply isn't used; waiting for it still brings up the dialogs for failure and
    // maintenance.
    co_await Ask(URLBranch::RefreshDestination(), form, "DestinationAgoContent");
}

}  // namespace orvale
