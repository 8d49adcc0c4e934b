/*
 * Two independent posts about a trainee's studies, each a static routine that sends one form and
 * ends. Success goes only to the debug log, while a failure is also written to the text log. The
 * parameters are taken by value, since a routine outlives the call that started it.
 */
#include "accounts/records/study_records.h"

#include "accounts/account/account_records.h"
#include "accounts/cloud_post.h"
#include "content/cipher/crypto.h"
#include "content/cloud/s3_connection.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "engine/neighbours.h"
#include "engine/settings/settings.h"
#include "runtime/core/log.h"

namespace orvale {

Routine SelfModeHistoryUpdate::UpdateHistory(std::string account, std::string no, std::string category,
                                             std::string content) {
    // Either one alone is enough for an entry; only when both are empty is there nothing to
    // record.
    if (category.empty() && content.empty()) co_return;
    // The person number that marks self-study is local to the classroom side, so the cloud gets
    // `kFreeModeNumber` in its place. Other numbers go out unchanged.
    const HttpFields form = {{"account_id", account},
                             {"no", no == neighbours::kSelfStudyPersonNumber ? kFreeModeNumber : no},
                             {"category", category},
                             {"content", content},
                             {"app_kind", FlagText(Settings::Get().isQD)}};
    const HttpResponse response =
        co_await PostToCloud(URLBranch::SelfmodeHistory(), form, {.bodyLimit = RecordLimits::kLoggedReply});
    if (response.Succeeded()) co_return Log::Debug("■ :selfmode_history : {}", response.body);

    Log::Debug("■ :{}", response.error);
    TextLogManager::WriteTextLog(
        fmt::format("[エラー] 自習モードの再生履歴記録処理でエラー : カテゴリ=[{}] : コンテンツ=[{}] : エラー=[{}]",
                    category, content, response.error));
}

Routine ProgressUpdate::StatusUpdate(std::string account, std::string no) {
    // Copies: the sign-in and the pack may change while the post is under way.
    const std::string user = SigninInfo::GetUserName();  // NOLINT(performance-unnecessary-copy-initialization)
    const std::string pack = Settings::Get().Pack;
    Log::Debug("ProgressUpdate for {} : {} / {} / {}", account, user, no, pack);
    // User, number and pack are each encrypted on their own, while the debug line above and the
    // text log below show them in plain form.
    const HttpFields form = {
        {"Key", Crypto::Encrypt(user)}, {"No", Crypto::Encrypt(no)}, {"Pn", Crypto::Encrypt(pack)}};
    const HttpResponse response =
        co_await PostToCloud(URLBranch::ContentsProgress(), form, {.bodyLimit = RecordLimits::kLoggedReply});
    if (response.Succeeded()) co_return Log::Debug("■ :{}", response.body);

    Log::Debug("■ :{}", response.error);
    TextLogManager::WriteTextLog(fmt::format("[エラー] 進捗率更新処理でエラー : No=[{}] : パック=[{}]", no, pack));
}

}  // namespace orvale
