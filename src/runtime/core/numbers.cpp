/*
 * Turns text into numbers and back without the locale; one template serves the four numeric
 * parsers and accepts only text that is wholly one number.
 */
#include "runtime/core/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

template <class T>
std::optional<T> Parse(std::string_view text) {
    text = Trim(text);
    // from_chars takes no plus sign, so "+5" loses its own. "+-5" keeps it and is refused, or it
    // would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Leftover text refuses "12px", and "0x1F" at its x; the finite check refuses "nan" and "inf",
    // which from_chars reads for floating types.
    if (error != std::errc() || stop != end || !std::isfinite(static_cast<double>(value))) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return Parse<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLowerAscii(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero equals 0 too, and would otherwise print as "-0".
    return value == 0 ? "0" : fmt::format("{:.7G}", value);
}

int TruncateToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // clamp would let NaN through to the cast; 3e9 becomes 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace orvale
