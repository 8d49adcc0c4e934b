/*
 * Asks the cloud for play counts and reports finished plays, by day for a trainee and by month for
 * an account. Each routine builds a plain form, Post enciphers and sends it, and ReadReply logs
 * the answer and keeps the cloud's message in errorMsg. A failed request ends in GiveUp and never
 * comes back to the caller. A reply that arrives but can't be read leaves playCountData empty, and
 * the caller has to deal with that.
 */
#include "accounts/account/play_limits.h"

#include "accounts/cloud_post.h"
#include "accounts/notices.h"
#include "content/cipher/crypto.h"
#include "content/cloud/url_branch.h"
#include "content/logs/text_log_manager.h"
#include "runtime/core/log.h"
#include "runtime/core/numbers.h"

namespace orvale {
namespace {

constexpr const char* kDaily = "DailyPlayCountSelect";
constexpr const char* kMonthly = "MonthlyPlayCountSelect";
// The gateway spells it so.
constexpr const char* kContentTypeKey = "Countent-Type";

template <class Kind>
std::string TypeText(Kind kind) {
    // Sends the enumerator's number as text, so select goes out as "1". The values in SQLTYPE are
    // thus part of the exchange with the cloud and can't be renumbered freely.
    return std::to_string(static_cast<int>(kind));
}

// Enciphers the values, and puts the content type between the two groups of fields. The reply is one small object,
// which goes whole into the logs, so a longer one fails as a broken one does.
Request<HttpResponse> Post(std::string url, HttpFields form, const HttpFields& closing = {}) {
    constexpr std::size_t kLongestReply = 16 << 10;
    // Has to run before the content type is added, which is sent as it is. The form is a copy, so
    // the caller's plain values survive for its log lines.
    for (auto& [key, value] : form) value = Crypto::Encrypt(value);
    form.emplace_back(kContentTypeKey, kJsonContentType);
    for (const auto& [key, value] : closing) form.emplace_back(key, Crypto::Encrypt(value));
    return PostToCloud(std::move(url), form, {.bodyLimit = kLongestReply});
}

// Nothing after EndOfRoad runs, so the log line is written first, and the code below a call to
// this can rely on the request having succeeded.
Routine GiveUp(std::string className, std::string line) {
    TextLogManager::WriteTextLog(line);
    Notices::ShowNetworkError(className);
    co_await Notices::EndOfRoad();
}

// Both fields must be there and playcount must be a number, or there is no count at all.
// {"isReachLimit":true,"playcount":3} gives true and 3; the flag counts as reached only when its
// text is exactly "true".
std::optional<PlayCount> CountIn(const FlatObject& reply) {
    const std::string* reached = reply.Find("isReachLimit");
    const std::optional<int> plays = ParseInt(reply.Get("playcount"));
    if (!reached || !plays) return std::nullopt;
    return PlayCount{*reached == "true", *plays};
}

}  // namespace

FlatObject PlayCountSelect::ReadReply(const HttpResponse& response) {
    Log::Debug("Play count: {}", response.body);
    // An unreadable reply becomes an empty map, which CountIn then refuses.
    FlatObject reply = MakeDictionaryFromResult(response.body).ValueOr({});
    errorMsg = reply.Get("errorMsg");
    return reply;
}

Routine DailyPlayCountSelect::GetPlayCountData(std::string account, std::string no) {
    // Cleared before the checks, so that an empty account or number leaves no count, and not the
    // one from an earlier request.
    playCountData.reset();
    errorMsg.clear();
    if (!NotEmpty(account) || !NotEmpty(no)) co_return;

    const std::string pack = Settings::Get().Pack;
    const HttpFields form = {{"Key", account}, {"No", no}, {"Ty", TypeText(SQLTYPE::select)}, {"Pn", pack}};
    const HttpResponse response = co_await Post(URLBranch::DailyLimit(), form);
    // Read before the success test, so that the body is logged and errorMsg set for a failed
    // request too.
    const FlatObject reply = ReadReply(response);
    if (!response.Succeeded()) {
        co_await GiveUp(
            kDaily, fmt::format("[エラー] 日ごと再生回数の取得通信に失敗 : パック=[{}] : No=[{}] : エラー=[{}] / [{}]",
                                pack, no, response.error, response.body));
    }
    // A successful request with an unreadable count ends normally and leaves playCountData empty,
    // which CheckReachDayPlayLimit answers with its own dialog.
    if (const auto count = CountIn(reply)) playCountData = DailyPlayCount{*count, reply.Get("lastPlayDate")};
}

Routine DailyPlayCountSelect::UpdatePlayCount(std::string account, std::string no, CoursePosition start) {
    errorMsg.clear();
    if (!NotEmpty(account) || !NotEmpty(no)) co_return;

    const std::string pack = Settings::Get().Pack;
    const HttpFields form = {{"Key", account}, {"No", no}, {"Ty", TypeText(SQLTYPE::insert)}, {"Pn", pack}};
    // Kept apart from the form because these fields have to follow the content type.
    const HttpFields position = {{"bind", start.bind}, {"lesson", start.lesson}, {"content", start.content}};
    const HttpResponse response = co_await Post(URLBranch::DailyLimit(), form, position);
    // Called for the log and errorMsg alone. For a count-up the success of the request is enough,
    // and the body isn't checked.
    ReadReply(response);
    if (response.Succeeded()) co_return;
    co_await GiveUp(kDaily,
                    fmt::format("[エラー] 日ごと再生回数のカウントアップ通信に失敗 : パック=[{}] : No=[{}] : "
                                "連続再生開始コンテンツ=[{} / {} / {}] : エラー=[{}] / [{}]",
                                pack, no, start.bind, start.lesson, start.content, response.error, response.body));
}

Routine MonthlyPlayCountSelect::GetPlayCountData(std::string account) {
    playCountData.reset();
    errorMsg.clear();
    if (!NotEmpty(account)) co_return;

    // The question covers the account as a whole and names no pack, unlike the count-up below.
    const HttpFields form = {{"Key", account}, {"Ty", TypeText(SQLTYPE::select)}};
    const HttpResponse response = co_await Post(URLBranch::MonthlyLimit(), form);
    const FlatObject reply = ReadReply(response);
    if (!response.Succeeded()) {
        co_await GiveUp(kMonthly, fmt::format("[エラー] 月ごと再生回数の取得通信に失敗 : エラー=[{}]", response.error));
    }
    if (const auto count = CountIn(reply)) {
        playCountData = MonthlyPlayCount{*count, reply.Get("preUpdateDate"), reply.Get("nextUpdateDate")};
    }
}

Routine MonthlyPlayCountSelect::UpdatePlayCount(std::string account) {
    errorMsg.clear();
    if (!NotEmpty(account)) co_return;

    const HttpFields form = {{"Key", account}, {"Ty", TypeText(SQLTYPE::update)}, {"Pn", Settings::Get().Pack}};
    const HttpResponse response = co_await Post(URLBranch::MonthlyLimit(), form);
    ReadReply(response);
    if (response.Succeeded()) co_return;
    co_await GiveUp(kMonthly, fmt::format("[エラー] 月ごと再生回数のカウントアップ通信に失敗 : エラー=[{}] / [{}]",
                                          response.error, response.body));
}

}  // namespace orvale
