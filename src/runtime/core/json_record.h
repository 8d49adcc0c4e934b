#pragma once

#include <nlohmann/json.hpp>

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

// Tolerates a byte-order mark; refuses nesting deep enough to overflow the stack of whoever walks the value.
Result<Json> ParseJson(std::string_view text);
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

// Fails only when the text is not JSON, or not an object (an array, for a vector).
template <class T>
Result<T> ReadRecord(std::string_view text) {
    const Result<Json> json = ParseJson(text);
    if (!json) return json.Failure();
    if (detail::kIsA<T, std::vector> ? !json->is_array() : !json->is_object()) return Error{"unexpected JSON value"};
    T record{};
    FromJson(*json, record);
    return record;
}

template <class T>
std::string WriteRecord(const T& record) {
    return DumpJson(ToJson(record));
}

}  // namespace orvale
