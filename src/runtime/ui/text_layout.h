#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/graphics/color.h"
#include "runtime/ui/theme.h"
#include "runtime/ui/typeface.h"

namespace orvale {

// The number is the column plus three times the row.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    // The em, in the node's units.
    float size = 14;
    FontWeight weight = FontWeight::Regular;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    // From baseline to baseline, in ems.
    float lineHeight = 1.4f;
    bool wrap = true;
    // Wrapped lines are spread to the full width.
    bool justify = false;
    // Text is never clipped: it runs over its rectangle, or gets smaller, down to half its size but not below
    // `smallest` (unless it is set smaller than that to begin with).
    bool shrinkToFit = false;
    // A degree at the distance of the world's panels. A flat screen, whose text is read from a desk, may go lower.
    float smallest = Theme::kSmallestTextSize;
    // What still runs below the rectangle is left out, and the last line kept ends in an ellipsis.
    bool ellipsis = false;
    // Whether <color=#RRGGBB> and </color> are read as tags.
    bool markup = true;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    struct Glyph {
        const Texture* atlas;
        Rect quad;
        Rect uv;
        // From a tag.
        std::optional<Color> color;
    };

    std::vector<Glyph> glyphs;
    // The widest line, and the height of all lines.
    Vec2 size{0};
    int lines = 0;
    // The size that it was set at, once shrunk.
    float em = 0;
    // Whether lines were left out.
    bool cut = false;
};

// As it reads, without its colour tags.
std::string WithoutMarkup(std::string_view text);

// Breaks Japanese between any two characters that may be parted, and other text at blanks.
TextLayout LayOutText(Typeface& typeface, std::string_view text, const TextStyle& style, const Rect& frame);

}  // namespace orvale
