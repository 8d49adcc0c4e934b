#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {

// The named arguments of a command. Keys are compared exactly, and a key with an empty value is present.
class Arguments {
public:
    Arguments() = default;
    Arguments(std::initializer_list<std::pair<const std::string, std::string>> pairs) : pairs(pairs) {}

    void Set(std::string key, std::string value) { pairs.insert_or_assign(std::move(key), std::move(value)); }

    std::size_t Count() const { return pairs.size(); }
    bool Contains(std::string_view key) const { return pairs.contains(key); }
    const std::string* Find(std::string_view key) const {
        const auto found = pairs.find(key);
        return found != pairs.end() ? &found->second : nullptr;
    }
    std::string Get(std::string_view key, std::string_view fallback = {}) const {
        const std::string* value = Find(key);
        return value ? *value : std::string(fallback);
    }

    // None when the key is absent or its value does not parse.
    std::optional<std::string> Text(std::string_view key) const {
        return Contains(key) ? std::optional(Get(key)) : std::nullopt;
    }
    std::optional<float> Number(std::string_view key) const { return ParseFloat(Get(key)); }
    std::optional<int> Integer(std::string_view key) const { return ParseInt(Get(key)); }
    std::optional<bool> Boolean(std::string_view key) const { return ParseBool(Get(key)); }

    bool operator==(const Arguments&) const = default;

private:
    std::map<std::string, std::string, std::less<>> pairs;
};

}  // namespace orvale::inline BV::inline Tessaryn
