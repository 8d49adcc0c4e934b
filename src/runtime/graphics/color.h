#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvale {

// Components from 0 to 1, as displayed (sRGB); alpha is not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kTransparent{0, 0, 0, 0};

// `from` at 0, `to` at 1 and beyond.
Color Mix(Color from, Color to, float fraction);

// "#" with 3, 4, 6 or 8 hexadecimal digits, or a basic HTML colour name in any letter case.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace orvale
