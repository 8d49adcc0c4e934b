/*
 * Looks up a response header in any letter case, yielding the first match among duplicates.
 */
#include "platform/http/http_messages.h"

#include "runtime/core/strings.h"

namespace orvale {

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [field, value] : headers) {
        if (ToLowerAscii(field) == ToLowerAscii(name)) return value;
    }
    return std::nullopt;
}

}  // namespace orvale
