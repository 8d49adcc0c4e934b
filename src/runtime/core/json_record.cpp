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

namespace {

// The parser's events, each given to the sink of the value that it belongs to. A value that no sink takes is read
// past.
class SinkReader {
public:
    SinkReader(std::unique_ptr<detail::JsonSink> root, bool wantsArray)
        : root(std::move(root)), wantsArray(wantsArray) {}

    bool WrongRoot() const { return wrongRoot; }

    bool null() { return Scalar(Json()); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(Json(value)); }
    bool string(std::string& value) { return Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Scalar(Json()); }
    bool start_object(std::size_t) { return Begin(false); }
    bool key(std::string& key) {
        Frame& top = frames.back();
        top.pending = top.sink ? top.sink->Field(key) : nullptr;
        return true;
    }
    bool end_object() { return End(); }
    bool start_array(std::size_t) { return Begin(true); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        std::unique_ptr<detail::JsonSink> sink;
        std::unique_ptr<detail::JsonSink> pending;
        bool array = false;
    };

    std::unique_ptr<detail::JsonSink> Target(bool isArray, bool isObject) {
        if (frames.empty()) {
            if (isArray != wantsArray || (!isArray && !isObject)) {
                wrongRoot = true;
                return nullptr;
            }
            return std::move(root);
        }
        Frame& top = frames.back();
        if (top.array) return top.sink ? top.sink->Element() : nullptr;
        return std::move(top.pending);
    }

    bool Scalar(Json&& value) {
        if (const auto sink = Target(false, false)) sink->Take(std::move(value));
        return true;
    }

    bool Begin(bool array) {
        auto sink = Target(array, !array);
        const bool taken = sink && (array ? sink->BeginArray() : sink->BeginObject());
        frames.push_back({.sink = taken ? std::move(sink) : nullptr, .array = array});
        return true;
    }

    bool End() {
        frames.pop_back();
        return true;
    }

    std::unique_ptr<detail::JsonSink> root;
    bool wantsArray = false;
    bool wrongRoot = false;
    std::vector<Frame> frames;
};

}  // namespace

Result<> detail::ReadIntoSink(std::string_view text, std::unique_ptr<JsonSink> root, bool wantsArray) {
    if (NestsTooDeeply(text)) return Error{"JSON nested too deeply"};
    SinkReader reader(std::move(root), wantsArray);
    if (!Json::sax_parse(WithoutByteOrderMark(text), &reader)) return Error{"malformed JSON"};
    if (reader.WrongRoot()) return Error{"unexpected JSON value"};
    return {};
}

std::string_view detail::NextJsonKey(std::string_view& keys) {
    const std::size_t end = std::min(keys.find(','), keys.size());
    const std::string_view key = Trim(keys.substr(0, end));
    keys.remove_prefix(std::min(end + 1, keys.size()));
    return key;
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
