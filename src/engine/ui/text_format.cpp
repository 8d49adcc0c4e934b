#include "engine/ui/text_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/numbers.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

constexpr auto kNowhere = std::string_view::npos;
constexpr int kFloatDigits = 7;
constexpr int kDigitsPerGroup = 3;

// A float's significant digits. Rounding them, and not the binary value, makes 2.675 give 2.68, as its author expects.
class Decimal {
public:
    explicit Decimal(float value) : negative(value < 0) {
        const std::string scientific = fmt::format("{:.{}e}", std::abs(value), kFloatDigits - 1);
        const std::size_t mark = scientific.find('e');
        digits = scientific.substr(0, 1) + scientific.substr(2, mark - 2);
        point = *ParseInt(scientific.substr(mark + 1)) + 1;
        DropTrailingZeros();
    }

    int Exponent() const { return digits.empty() ? 0 : point - 1; }
    void MultiplyByPowerOfTen(int power) { point += power; }

    // Halves round away from zero.
    void RoundToDigits(int count) {
        const bool up = DigitAt(count) >= '5';
        digits.resize(std::max(count, 0), '0');
        if (up) AddOneToLastDigit();
        DropTrailingZeros();
    }
    void RoundToPlaces(int places) { RoundToDigits(point + places); }

    std::string Sign() const { return negative && !digits.empty() ? "-" : ""; }
    std::string Whole(int leastDigits) const {
        return Digits(point - std::max(digits.empty() ? 0 : point, leastDigits), point);
    }
    std::string Fraction(int leastDigits) const {
        return Digits(point, std::max(digits.empty() ? point : static_cast<int>(digits.size()), point + leastDigits));
    }

private:
    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }
    std::string Digits(int from, int to) const {
        std::string run;
        for (int i = from; i < to; ++i) run += DigitAt(i);
        return run;
    }
    void DropTrailingZeros() { digits.erase(digits.find_last_not_of('0') + 1); }
    void AddOneToLastDigit() {
        digits.erase(digits.find_last_not_of('9') + 1);
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    bool negative;
    std::string digits;
    // How many digits stand before the decimal point.
    int point = 0;
};

std::string Grouped(std::string whole) {
    for (auto at = std::ssize(whole) - kDigitsPerGroup; at > 0; at -= kDigitsPerGroup) whole.insert(at, ",");
    return whole;
}

std::string AfterPoint(const std::string& fraction) {
    return fraction.empty() ? "" : "." + fraction;
}

std::string Plain(const Decimal& number, int leastPlaces) {
    return number.Sign() + number.Whole(1) + AfterPoint(number.Fraction(leastPlaces));
}

std::string Fixed(Decimal number, int places) {
    number.RoundToPlaces(places);
    return Plain(number, places);
}

std::string FixedInGroups(Decimal number, int places) {
    number.RoundToPlaces(places);
    return number.Sign() + Grouped(number.Whole(1)) + AfterPoint(number.Fraction(places));
}

std::string Percent(Decimal number, int places) {
    number.MultiplyByPowerOfTen(2);
    return FixedInGroups(number, places) + "%";
}

std::string WithExponent(Decimal number, int leastPlaces, int exponentDigits) {
    const int exponent = number.Exponent();
    number.MultiplyByPowerOfTen(-exponent);
    return fmt::format("{}e{:+0{}}", Plain(number, leastPlaces), exponent, exponentDigits + 1);
}

std::string Scientific(Decimal number, int places) {
    number.RoundToDigits(places + 1);
    return WithExponent(number, places, 3);
}

std::string General(Decimal number, int precision) {
    constexpr int kSmallestPlainExponent = -4;
    const int digits = precision > 0 ? precision : kFloatDigits;
    number.RoundToDigits(digits);
    const bool plain = number.Exponent() >= kSmallestPlainExponent && number.Exponent() < digits;
    return plain ? Plain(number, 0) : WithExponent(number, 0, 2);
}

// Digits alone, without the sign and the blanks that ParseInt allows.
std::optional<int> ParseDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == kNowhere ? ParseInt(text) : std::nullopt;
}

// A letter and a precision of at most two digits.
std::optional<std::string> FormatByLetter(const Decimal& number, std::string_view format) {
    const std::optional<int> precision = format.size() <= 3 ? ParseDigits(format.substr(1)) : std::nullopt;
    if (format.size() > 1 && !precision) return std::nullopt;
    switch (format.front()) {
        case 'f': return Fixed(number, precision.value_or(2));
        case 'n': return FixedInGroups(number, precision.value_or(2));
        case 'p': return Percent(number, precision.value_or(2));
        case 'e': return Scientific(number, precision.value_or(6));
        case 'g': return General(number, precision.value_or(0));
        default: return std::nullopt;
    }
}

bool IsDigitPlace(char character) {
    return character == '0' || character == '#';
}

int CountDigitPlaces(std::string_view mask) {
    return static_cast<int>(std::ranges::count_if(mask, IsDigitPlace));
}

// From the right; the first digit place takes all the digits that are left.
std::string FillWholeMask(std::string_view mask, std::string_view digits) {
    std::string reversed;
    int places = CountDigitPlaces(mask);
    auto digit = digits.rbegin();
    for (auto character = mask.rbegin(); character != mask.rend(); ++character) {
        if (IsDigitPlace(*character)) {
            const bool first = --places == 0;
            if (digit != digits.rend()) reversed += *digit++;
            if (first) reversed.append(digit, digits.rend());
        } else if (*character != ',') {
            reversed += *character;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::string FillFractionMask(std::string_view mask, std::string_view digits) {
    std::string filled = digits.empty() ? "" : ".";
    auto digit = digits.begin();
    for (const char character : mask) {
        if (!IsDigitPlace(character)) {
            filled += character;
        } else if (digit != digits.end()) {
            filled += *digit++;
        }
    }
    return filled;
}

// "0" is a digit that always shows and "#" one that shows when it counts. A comma between them groups the thousands;
// one that ends the whole part divides by a thousand.
std::optional<std::string> FormatByMask(Decimal number, std::string_view mask) {
    if (CountDigitPlaces(mask) == 0) return std::nullopt;
    const std::size_t point = std::min(mask.find('.'), mask.size());
    std::string wholeMask(mask.substr(0, point));
    const std::string_view fractionMask = mask.substr(std::min(point + 1, mask.size()));
    for (; wholeMask.ends_with(','); wholeMask.pop_back()) number.MultiplyByPowerOfTen(-kDigitsPerGroup);
    if (CountDigitPlaces(wholeMask) == 0) wholeMask += '#';

    number.RoundToPlaces(CountDigitPlaces(fractionMask));
    std::string whole =
        number.Whole(CountDigitPlaces(wholeMask.substr(std::min(wholeMask.find('0'), wholeMask.size()))));
    if (wholeMask.find(',') != kNowhere) whole = Grouped(std::move(whole));
    const std::string fraction = number.Fraction(CountDigitPlaces(fractionMask.substr(0, fractionMask.rfind('0') + 1)));
    return number.Sign() + FillWholeMask(wholeMask, whole) + FillFractionMask(fractionMask, fraction);
}

std::optional<std::string> FormatNumber(float value, std::string_view format) {
    if (format.empty() || !std::isfinite(value)) return FormatFloat(value);
    const Decimal number(value);
    auto byLetter = FormatByLetter(number, format);
    return byLetter ? byLetter : FormatByMask(number, format);
}

// What stands between a pair of braces.
std::optional<std::string> FormatPlaceholder(std::string_view placeholder, std::span<const float> values) {
    const std::size_t colon = placeholder.find(':');
    const std::optional<int> index = ParseDigits(placeholder.substr(0, colon));
    if (!index || *index >= std::ssize(values)) return std::nullopt;
    return FormatNumber(values[*index], colon == kNowhere ? "" : placeholder.substr(colon + 1));
}

}  // namespace

std::string FormatText(std::string_view text, std::span<const float> values) {
    std::string result;
    while (!text.empty()) {
        const bool doubled = text.starts_with("{{") || text.starts_with("}}");
        const std::size_t end = !doubled && text.front() == '{' ? text.find_first_of("{}", 1) : kNowhere;
        const bool closed = end != kNowhere && text[end] == '}';
        if (const auto number = closed ? FormatPlaceholder(text.substr(1, end - 1), values) : std::nullopt) {
            result += *number;
            text.remove_prefix(end + 1);
        } else {
            result += text.front();
            text.remove_prefix(doubled ? 2 : 1);
        }
    }
    return result;
}

}  // namespace orvale::inline BV::inline Tessaryn
