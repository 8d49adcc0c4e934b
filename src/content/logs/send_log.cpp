/*
 * Posts log fields to a URL and, if that fails, writes them to the text log, so that the entry is
 * not lost with the request.
 */
#include "content/logs/send_log.h"

#include "content/logs/text_log_manager.h"
#include "content/records/record_limits.h"
#include "platform/http/http_client.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"

namespace orvale {
namespace {

constexpr std::chrono::seconds kTimeout{20};

// Keys and values are gathered in the same order, so they can be matched by position: a=1 and b=2
// give {[a][b]} and {[1][2]}.
std::string FailureLine(const HttpFields& logData) {
    std::string keys;
    std::string values;
    for (const auto& [key, value] : logData) {
        keys += fmt::format("[{}]", key);
        values += fmt::format("[{}]", value);
    }
    return fmt::format("[エラー] ログ送信処理でエラー : キー={{{}}} : 値={{{}}}", keys, values);
}

}  // namespace

Routine SendLog::Send(std::string url, HttpFields logData) {
    const HttpResponse response = co_await Service<HttpClient>().PostForm(
        url, logData, {.timeout = kTimeout, .bodyLimit = RecordLimits::kLoggedReply});
    Log::Debug("{}", response.Succeeded() ? response.body : response.error);
    if (!response.Succeeded()) TextLogManager::WriteTextLog(FailureLine(logData));
}

}  // namespace orvale
