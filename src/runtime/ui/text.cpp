/*
 * Lays out a string for its node's rectangle and paints the glyphs, outlines first if there are
 * any. The layout is made on demand and kept together with the style and rectangle it was made
 * for.
 */
#include "runtime/ui/text.h"

#include <algorithm>

#include "runtime/ui/canvas.h"
#include "runtime/ui/painter.h"

namespace orvale {

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    // The key holds only the style and the rectangle, so new text has to clear it.
    laidOutFor.reset();
}

const TextLayout& Text::Layout() {
    const std::pair wanted(style, GetNode().LocalRect());
    if (laidOutFor == wanted) return layout;
    Typeface* typeface = World::Current().Find<Typeface>();
    layout = typeface ? LayOutText(*typeface, text, style, wanted.second) : TextLayout{};
    laidOutFor = wanted;
    return layout;
}

bool Text::Visible() const {
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        if (node->GroupOpacity() <= 0) return false;
    }
    const Canvas* canvas = GetNode().FindInParents<Canvas>();
    return Shown() && color.a > 0 && canvas && canvas->Shown();
}

void Text::OnPaint(Painter& painter) {
    const std::vector<TextLayout::Glyph>& glyphs = Layout().glyphs;
    if (outlineWidth > 0) {
        // At the very end of the field the whole quad would fill.
        constexpr float kFattest = 0.1f;
        // A wider outline lowers the edge: a width of half kSpread gives 0.25.
        const float edge = std::max(kFattest, Painter::kOutline * (1 - outlineWidth / Typeface::kSpread));
        const Color outline = outlineColor.WithAlpha(outlineColor.a * color.a);
        // All outlines go before the letters, so that none covers a neighbouring letter.
        for (const auto& glyph : glyphs) painter.Quad(glyph.atlas, glyph.quad, glyph.uv, outline, edge);
    }
    for (const auto& glyph : glyphs) {
        painter.Quad(glyph.atlas, glyph.quad, glyph.uv,
                     glyph.color ? glyph.color->WithAlpha(glyph.color->a * color.a) : color);
    }
}

}  // namespace orvale
