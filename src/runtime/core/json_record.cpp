#include "runtime/core/json_record.h"

#include "runtime/core/json_depth.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr int kDeepestNesting = 64;

}  // namespace

bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size() && depth <= kDeepestNesting; ++i) {
        const char letter = text[i];
        if (letter == '"') quoted = !quoted;
        if (quoted && letter == '\\') ++i;
        if (!quoted && (letter == '[' || letter == '{')) ++depth;
        if (!quoted && (letter == ']' || letter == '}')) --depth;
    }
    return depth > kDeepestNesting;
}

Result<Json> ParseJson(std::string_view text) {
    if (NestsTooDeeply(text)) return Error{"JSON nested too deeply"};
    // The parser's own message quotes the input, which may hold a secret.
    Json json = Json::parse(WithoutByteOrderMark(text), nullptr, false);
    if (json.is_discarded()) return Error{"malformed JSON"};
    return json;
}

std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string detail::TakeJsonKey(std::string_view& keys) {
    const std::size_t end = std::min(keys.find(','), keys.size());
    std::string key(Trim(keys.substr(0, end)));
    keys.remove_prefix(std::min(end + 1, keys.size()));
    return key;
}

double detail::SevenDigits(float value) {
    return ParseDouble(FormatFloat(value)).value_or(0);
}

}  // namespace orvale
