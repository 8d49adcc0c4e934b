#include "catalogue/view_count.h"

#include "content/cipher/crypto.h"
#include "content/cloud/url_branch.h"
#include "platform/http/http_client.h"
#include "runtime/core/log.h"
#include "runtime/scene/waits.h"
#include "runtime/scene/world.h"

namespace orvale {

Routine UpdateViewCount::UpdateViewCountInc(std::string account, std::string content_name) {
    if (content_name.empty()) co_return;
    const HttpFields form = {{"Key", Crypto::Encrypt(account)},
                             {"Cn", Crypto::Encrypt(content_name)},
                             {"Ty", Crypto::Encrypt(std::to_string(static_cast<int>(UPDATETYPE::inc)))},
                             {"Content-Type", "application/json"}};
    const HttpResponse response = co_await Service<HttpClient>().PostForm(URLBranch::GetPlayInfo(), form);
    Log::Debug("{}", response.Succeeded() ? "View Count UP" : response.error);
}

}  // namespace orvale
