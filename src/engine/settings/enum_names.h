#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

// The names of an enumeration's values, for those that travel as text. An enumeration takes part through a function
// `NamesOf(Enum)` in its own namespace that returns an array of EnumName.
namespace orvale {

template <class Enum>
struct EnumName {
    Enum value;
    std::string_view name;
};

template <class Enum>
concept NamedEnum = std::is_enum_v<Enum> && requires(Enum value) { NamesOf(value); };

// Empty for a number that is none of the values.
template <NamedEnum Enum>
constexpr std::string_view NameOf(Enum value) {
    for (const auto& entry : NamesOf(value)) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// Letter case matters.
template <NamedEnum Enum>
constexpr std::optional<Enum> ParseEnum(std::string_view name) {
    for (const auto& entry : NamesOf(Enum{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace orvale
