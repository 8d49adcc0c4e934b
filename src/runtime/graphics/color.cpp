/*
 * Blends colours component by component and parses them from text. A leading # sends the text to
 * the digit parser; anything else is lower-cased and compared with the name table, whose entries
 * must therefore be in lower case. Text that fits neither form gives nullopt.
 */
#include "runtime/graphics/color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/core/strings.h"

namespace orvale {
namespace {

constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
    {"aqua", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},  {"fuchsia", 0xFF00FF}, {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xFFA500},  {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    // Up to four digits give one to a component, six or eight give two.
    const std::size_t width = count <= 4 ? 1 : 2;
    // Alpha stays 1 unless the text has a fourth component.
    float components[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * width < count; ++i) {
        const char* first = digits.data() + i * width;
        unsigned value = 0;
        // Parsing stops at the first character that is not a hexadecimal digit, so an end short of
        // the full width means a bad one.
        if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
        // Dividing by the largest value of the width makes "f" and "ff" both 1; "8" is 8 / 15,
        // about 0.53.
        components[i] = value / (width == 1 ? 15.f : 255.f);
    }
    return Color{components[0], components[1], components[2], components[3]};
}

}  // namespace

Color Mix(Color from, Color to, float fraction) {
    const float t = std::clamp(fraction, 0.f, 1.f);
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    const std::string lower = ToLowerAscii(text);
    for (const auto& [name, rgb] : kNames) {
        if (name == lower) return Color::Hex(rgb);
    }
    return std::nullopt;
}

}  // namespace orvale
