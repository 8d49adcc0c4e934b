#pragma once

#include <string>

#include "content/records/record_limits.h"
#include "platform/http/http_client.h"
#include "runtime/core/json_record.h"
#include "runtime/scene/waits.h"
#include "runtime/scene/world.h"

namespace orvale {

// The gateway expects this as a form field, beside the enciphered ones.
inline constexpr const char* kJsonContentType = "application/json";

inline Request<HttpResponse> PostToCloud(std::string url, const HttpFields& form, HttpOptions options = {}) {
    return Service<HttpClient>().PostForm(std::move(url), form, std::move(options));
}

// A reply that is not a JSON object, or that passes the bounds on records, counts as a failed request.
template <class Record>
Result<Record> ReadReply(const HttpResponse& response) {
    return response.Succeeded() ? ReadRecord<Record>(response.body, RecordLimits::Get().records)
                                : Error{response.error};
}

// As the records spell a flag.
inline std::string FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace orvale
