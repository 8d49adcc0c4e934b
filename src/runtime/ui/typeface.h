#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/graphics/texture.h"

namespace orvale {

enum class FontWeight { Regular, Bold };

// Lengths are in ems.
struct ShapedGlyph {
    // The byte of the text at which its character begins.
    std::uint32_t offset = 0;
    float advance = 0;
    // A distance field, which lives as long as the typeface; none for a blank.
    const Texture* atlas = nullptr;
    // From the pen on the baseline, y up.
    Rect quad;
    Rect uv;
};

// Turns text into glyphs; the platform provides it as a service. A world without one lays out no text.
class Typeface {
public:
    // How far, in ems, a glyph's field runs from 0.5 on its outline to 0 outside it.
    static constexpr float kSpread = 0.125f;

    virtual ~Typeface() = default;
    // One line of UTF-8, left to right.
    virtual std::vector<ShapedGlyph> Shape(std::string_view text, FontWeight weight) = 0;
};

}  // namespace orvale
