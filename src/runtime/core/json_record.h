#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/result.h"

// Makes the enclosing struct a JSON record whose keys are the listed fields' names, in that order. A field is a bool,
// a number, an enumeration (stored as its number), a string, another record, or a vector or optional of those.
//
//     struct Lesson {
//         std::string id;
//         std::vector<int> marks;
//         ORVALE_JSON_FIELDS(id, marks);
//     };
#define ORVALE_JSON_FIELDS(...)       \
    auto JsonFields() {               \
        return std::tie(__VA_ARGS__); \
    }                                 \
    auto JsonFields() const {         \
        return std::tie(__VA_ARGS__); \
    }                                 \
    static constexpr std::string_view kJsonKeys = #__VA_ARGS__

namespace orvale {

using Json = nlohmann::ordered_json;

// What a text from outside may hold, so that no shape of it costs much more than a record of the expected kind would.
// Each is checked as the text is read, before what passes it takes any memory.
struct JsonBounds {
    // Elements of any one array.
    std::size_t longestList = 20'000;
    // Bytes of any one string, once its escapes are read: a name, or a temporary URL with its signature.
    std::size_t longestText = 8192;
    // What the value read may take in memory: the elements of its lists and the bytes of its texts, or for a parsed
    // value its nodes.
    std::size_t memory = std::size_t{64} << 20;
};

// Tolerates a byte-order mark; refuses nesting deep enough to overflow the stack of whoever walks the value, and text
// that passes `bounds`.
Result<Json> ParseJson(std::string_view text, const JsonBounds& bounds = {});
// Whether the text is JSON within `bounds`, without keeping anything of it.
Result<> CheckJson(std::string_view text, const JsonBounds& bounds = {});
// Compact; bytes that are not UTF-8 become U+FFFD.
std::string DumpJson(const Json& json);

namespace detail {

template <class T, template <class...> class Template>
constexpr bool kIsA = false;
template <template <class...> class Template, class... Args>
constexpr bool kIsA<Template<Args...>, Template> = true;

std::string TakeJsonKey(std::string_view& keys);
double SevenDigits(float value);

template <class Record, class Visit>
void ForEachJsonField(Record& record, Visit visit) {
    std::string_view keys = Record::kJsonKeys;
    std::apply([&](auto&... fields) { (visit(TakeJsonKey(keys), fields), ...); }, record.JsonFields());
}

}  // namespace detail

// Leaves `value` as it is where a key is missing or a type is wrong, and ignores unknown keys.
template <class T>
void FromJson(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        FromJson(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_arithmetic_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (!json.is_number()) return;
        const double number = json.get<double>();
        if (number >= static_cast<double>(Limits::lowest()) && number < static_cast<double>(Limits::max()) + 1) {
            value = json.get<T>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) value = json.get_ref<const std::string&>();
    } else if constexpr (detail::kIsA<T, std::optional>) {
        if (!json.is_null()) FromJson(json, value.emplace());
    } else if constexpr (detail::kIsA<T, std::vector>) {
        if (!json.is_array()) return;
        value.clear();
        for (const Json& element : json) {
            typename T::value_type item{};
            FromJson(element, item);
            value.push_back(std::move(item));
        }
    } else {
        detail::ForEachJsonField(value, [&](const std::string& key, auto& field) {
            if (const auto found = json.find(key); found != json.end()) FromJson(*found, field);
        });
    }
}

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return detail::SevenDigits(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (detail::kIsA<T, std::optional>) {
        return value ? ToJson(*value) : Json();
    } else if constexpr (detail::kIsA<T, std::vector>) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(ToJson<typename T::value_type>(item));
        return array;
    } else {
        Json object = Json::object();
        detail::ForEachJsonField(value,
                                 [&](const std::string& key, const auto& field) { object[key] = ToJson(field); });
        return object;
    }
}

namespace detail {

// Fills one value from the parser's events as FromJson would from the parsed value, without the parsed value: a
// large record then takes little more than itself.
class JsonSink {
public:
    virtual ~JsonSink() = default;
    // Null, a bool, a number or a string.
    virtual void Take(Json&& /*scalar*/) {}
    // Whether the value takes an object or an array that begins; then its members are asked for one by one.
    virtual bool BeginObject() { return false; }
    virtual bool BeginArray() { return false; }
    virtual std::unique_ptr<JsonSink> Field(std::string_view /*key*/) { return nullptr; }
    virtual std::unique_ptr<JsonSink> Element() { return nullptr; }
    // What one more element takes in memory, beside the texts it holds.
    virtual std::size_t ElementBytes() const { return 0; }
};

std::string_view NextJsonKey(std::string_view& keys);

template <class T>
std::unique_ptr<JsonSink> SinkFor(T& value);

template <class T>
class ScalarSink : public JsonSink {
public:
    explicit ScalarSink(T& value) : value(value) {}
    void Take(Json&& scalar) override {
        if constexpr (std::is_same_v<T, std::string>) {
            if (scalar.is_string()) value = std::move(scalar.get_ref<std::string&>());
        } else {
            FromJson(scalar, value);
        }
    }

private:
    T& value;
};

template <class T>
class OptionalSink : public JsonSink {
public:
    explicit OptionalSink(std::optional<T>& value) : value(value) {}
    void Take(Json&& scalar) override {
        if (!scalar.is_null()) Inner().Take(std::move(scalar));
    }
    bool BeginObject() override { return Inner().BeginObject(); }
    bool BeginArray() override { return Inner().BeginArray(); }
    std::unique_ptr<JsonSink> Field(std::string_view key) override { return inner->Field(key); }
    std::unique_ptr<JsonSink> Element() override { return inner->Element(); }

private:
    JsonSink& Inner() {
        inner = SinkFor(value.emplace());
        return *inner;
    }

    std::optional<T>& value;
    std::unique_ptr<JsonSink> inner;
};

template <class T>
class VectorSink : public JsonSink {
public:
    explicit VectorSink(T& value) : value(value) {}
    bool BeginArray() override {
        value.clear();
        return true;
    }
    // The element before is complete by now, so growing the vector moves nothing that is being filled.
    std::unique_ptr<JsonSink> Element() override {
        if constexpr (std::is_same_v<T, std::vector<bool>>) {
            return std::make_unique<BitSink>(value, value.emplace_back());
        } else {
            return SinkFor(value.emplace_back());
        }
    }
    std::size_t ElementBytes() const override { return sizeof(typename T::value_type); }

private:
    // A vector of bools holds no bool to point at.
    class BitSink : public JsonSink {
    public:
        BitSink(std::vector<bool>& bits, bool) : bits(bits), index(bits.size() - 1) {}
        void Take(Json&& scalar) override {
            bool bit = bits[index];
            FromJson(scalar, bit);
            bits[index] = bit;
        }

    private:
        std::vector<bool>& bits;
        std::size_t index;
    };

    T& value;
};

template <class T>
class RecordSink : public JsonSink {
public:
    explicit RecordSink(T& value) : value(value) {}
    bool BeginObject() override { return true; }
    std::unique_ptr<JsonSink> Field(std::string_view key) override {
        std::unique_ptr<JsonSink> found;
        std::string_view keys = T::kJsonKeys;
        std::apply([&](auto&... fields) { ((found || (NextJsonKey(keys) == key && (found = SinkFor(fields)))), ...); },
                   value.JsonFields());
        return found;
    }

private:
    T& value;
};

template <class T>
std::unique_ptr<JsonSink> SinkFor(T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                  std::is_same_v<T, std::string>) {
        return std::make_unique<ScalarSink<T>>(value);
    } else if constexpr (kIsA<T, std::optional>) {
        return std::make_unique<OptionalSink<typename T::value_type>>(value);
    } else if constexpr (kIsA<T, std::vector>) {
        return std::make_unique<VectorSink<T>>(value);
    } else {
        return std::make_unique<RecordSink<T>>(value);
    }
}

// Reads text whose outermost value is an object, or an array where `wantsArray`, into `root`. Fails as ReadRecord
// does.
Result<> ReadIntoSink(std::string_view text, std::unique_ptr<JsonSink> root, bool wantsArray, const JsonBounds& bounds);

}  // namespace detail

// Fails only when the text is not JSON, not an object (an array, for a vector), or passes `bounds`: a list that is too
// long fails the whole record, and is never cut short. The record is filled as the text is read, with no parsed value
// in between.
template <class T>
Result<T> ReadRecord(std::string_view text, const JsonBounds& bounds = {}) {
    T record{};
    if (Result<> read = detail::ReadIntoSink(text, detail::SinkFor(record), detail::kIsA<T, std::vector>, bounds);
        !read) {
        return read.Failure();
    }
    return record;
}

template <class T>
std::string WriteRecord(const T& record) {
    return DumpJson(ToJson(record));
}

}  // namespace orvale
