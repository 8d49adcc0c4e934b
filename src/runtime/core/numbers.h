#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as text, whatever the locale. Blanks around a number and a leading "+" are allowed; "nan", "inf",
// hexadecimal and values out of range are not numbers.
namespace orvale {

std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

// At most seven significant digits: "3.5", "1200", "1.234568E+07".
std::string FormatFloat(float value);

// Towards zero, held to the range of int; 0 for NaN. A plain cast is undefined for those.
int TruncateToInt(double value);

}  // namespace orvale
