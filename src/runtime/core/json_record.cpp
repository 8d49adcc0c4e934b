#include "runtime/core/json_record.h"

#include <limits>
#include <optional>

#include "runtime/core/json_depth.h"
#include "runtime/core/numbers.h"
#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr int kDeepestNesting = 64;
// An escape spells in six bytes a letter that takes three, or in twelve one that takes four.
constexpr std::size_t kEscapedBytesPerByte = 3;
// Of a number, true, false or null. The parser gathers each token whole before it is given to anyone.
constexpr std::size_t kLongestBareToken = 256;
// What one node of a parsed value takes, beside its texts: the value itself, its place in its container, the key's
// string and the allocator's share.
constexpr std::size_t kParsedNodeBytes = 96;

struct Shape {
    bool tooDeep = false;
    bool tokenTooLong = false;
    bool tooBlank = false;
};

// One pass, without allocating: how deeply the text nests, whether any string or other token is longer than given, and
// whether the blanks between tokens pass `mostBlanks`, which nothing else would count.
Shape ScanShape(std::string_view text, std::size_t longestQuoted, std::size_t longestBare, std::size_t mostBlanks) {
    Shape shape;
    int depth = 0;
    bool quoted = false;
    std::size_t token = 0;
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        if (quoted) {
            if (letter == '\\') ++i, ++token;
            if (letter == '"') quoted = false, token = 0;
            if (quoted && ++token > longestQuoted) return {.tokenTooLong = true};
            continue;
        }
        switch (letter) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
                token = 0;
                if (++blanks > mostBlanks) return {.tooBlank = true};
                break;
            case '"': quoted = true; [[fallthrough]];
            case ',':
            case ':': token = 0; break;
            case '[':
            case '{':
                token = 0;
                if (++depth > kDeepestNesting) return {.tooDeep = true};
                break;
            case ']':
            case '}':
                token = 0;
                --depth;
                break;
            default:
                if (++token > longestBare) return {.tokenTooLong = true};
        }
    }
    return shape;
}

Result<> CheckShape(std::string_view text, const JsonBounds& bounds) {
    const Shape shape = ScanShape(text, bounds.longestText * kEscapedBytesPerByte, kLongestBareToken, bounds.memory);
    if (shape.tooDeep) return Error{"JSON nested too deeply"};
    if (shape.tokenTooLong) return Error{"JSON text too long"};
    if (shape.tooBlank) return Error{"JSON too large"};
    return {};
}

// The bounds as they are spent while a text is read: the members of each open list or object, and the memory.
class Budget {
public:
    explicit Budget(const JsonBounds& bounds) : bounds(bounds) {}

    const std::optional<std::string>& Refusal() const { return refusal; }

    // A value begins: an element of the array that holds it is counted (an object's members are counted at their
    // keys), and so is what it takes.
    bool Value(std::size_t bytes) {
        if (!open.empty() && !open.back().object && !Count()) return false;
        return Charge(bytes);
    }
    bool Key(const std::string& key) { return Text(key) && Count(); }
    bool Text(const std::string& value) {
        if (value.size() > bounds.longestText) return Refuse("JSON text too long");
        return true;
    }
    bool Charge(std::size_t bytes) {
        used += bytes;
        if (used > bounds.memory) return Refuse("JSON too large");
        return true;
    }
    void Enter(bool object) { open.push_back({.object = object}); }
    void Leave() { open.pop_back(); }

private:
    struct Open {
        bool object = false;
        std::size_t members = 0;
    };

    bool Refuse(const char* reason) {
        refusal = reason;
        return false;
    }
    bool Count() {
        if (!open.empty() && ++open.back().members > bounds.longestList) return Refuse("JSON list too long");
        return true;
    }

    const JsonBounds& bounds;
    std::vector<Open> open;
    std::size_t used = 0;
    std::optional<std::string> refusal;
};

// Counts what a parsed value would hold, and stops at the first bound that it passes.
class ShapeCounter {
public:
    explicit ShapeCounter(const JsonBounds& bounds) : budget(bounds) {}

    const std::optional<std::string>& Refusal() const { return budget.Refusal(); }

    bool null() { return budget.Value(kParsedNodeBytes); }
    bool boolean(bool) { return budget.Value(kParsedNodeBytes); }
    bool number_integer(Json::number_integer_t) { return budget.Value(kParsedNodeBytes); }
    bool number_unsigned(Json::number_unsigned_t) { return budget.Value(kParsedNodeBytes); }
    bool number_float(Json::number_float_t, const std::string&) { return budget.Value(kParsedNodeBytes); }
    bool string(std::string& value) { return budget.Text(value) && budget.Value(kParsedNodeBytes + value.size()); }
    bool binary(Json::binary_t&) { return budget.Value(kParsedNodeBytes); }
    bool start_object(std::size_t) { return Begin(true); }
    bool key(std::string& key) { return budget.Key(key) && budget.Charge(key.size()); }
    bool end_object() { return End(); }
    bool start_array(std::size_t) { return Begin(false); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool Begin(bool object) {
        if (!budget.Value(kParsedNodeBytes)) return false;
        budget.Enter(object);
        return true;
    }
    bool End() {
        budget.Leave();
        return true;
    }

    Budget budget;
};

}  // namespace

bool NestsTooDeeply(std::string_view text) {
    constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
    return ScanShape(text, kAny, kAny, kAny).tooDeep;
}

Result<> CheckJson(std::string_view text, const JsonBounds& bounds) {
    if (Result<> shape = CheckShape(text, bounds); !shape) return shape;
    ShapeCounter counter(bounds);
    // The parser's own message quotes the input, which may hold a secret.
    const bool read = Json::sax_parse(WithoutByteOrderMark(text), &counter);
    if (counter.Refusal()) return Error{*counter.Refusal()};
    if (!read) return Error{"malformed JSON"};
    return {};
}

Result<Json> ParseJson(std::string_view text, const JsonBounds& bounds) {
    if (Result<> checked = CheckJson(text, bounds); !checked) return checked.Failure();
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
    SinkReader(std::unique_ptr<detail::JsonSink> root, bool wantsArray, const JsonBounds& bounds)
        : root(std::move(root)), wantsArray(wantsArray), budget(bounds) {}

    bool WrongRoot() const { return wrongRoot; }
    const std::optional<std::string>& Refusal() const { return budget.Refusal(); }

    bool null() { return Scalar(Json()); }
    bool boolean(bool value) { return Scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return Scalar(Json(value)); }
    bool string(std::string& value) { return budget.Text(value) && Scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return Scalar(Json()); }
    bool start_object(std::size_t) { return Begin(false); }
    bool key(std::string& key) {
        if (!budget.Key(key)) return false;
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

    // None where no sink takes the value, or where it passes a bound; then `budget` holds the refusal.
    std::unique_ptr<detail::JsonSink> Target(bool isArray, bool isObject) {
        if (!budget.Value(0)) return nullptr;
        if (frames.empty()) {
            if (isArray != wantsArray || (!isArray && !isObject)) {
                wrongRoot = true;
                return nullptr;
            }
            return std::move(root);
        }
        Frame& top = frames.back();
        if (!top.array) return std::move(top.pending);
        if (!top.sink || !budget.Charge(top.sink->ElementBytes())) return nullptr;
        return top.sink->Element();
    }

    bool Scalar(Json&& value) {
        const auto sink = Target(false, false);
        if (sink && value.is_string() && !budget.Charge(value.get_ref<const std::string&>().size())) return false;
        if (sink) sink->Take(std::move(value));
        return !Refusal();
    }

    bool Begin(bool array) {
        auto sink = Target(array, !array);
        if (Refusal()) return false;
        const bool taken = sink && (array ? sink->BeginArray() : sink->BeginObject());
        frames.push_back({.sink = taken ? std::move(sink) : nullptr, .array = array});
        budget.Enter(!array);
        return true;
    }

    bool End() {
        frames.pop_back();
        budget.Leave();
        return true;
    }

    std::unique_ptr<detail::JsonSink> root;
    bool wantsArray = false;
    bool wrongRoot = false;
    std::vector<Frame> frames;
    Budget budget;
};

}  // namespace

Result<> detail::ReadIntoSink(std::string_view text, std::unique_ptr<JsonSink> root, bool wantsArray,
                              const JsonBounds& bounds) {
    if (Result<> shape = CheckShape(text, bounds); !shape) return shape;
    SinkReader reader(std::move(root), wantsArray, bounds);
    const bool read = Json::sax_parse(WithoutByteOrderMark(text), &reader);
    if (reader.Refusal()) return Error{*reader.Refusal()};
    if (!read) return Error{"malformed JSON"};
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
