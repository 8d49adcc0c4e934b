#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <string>
#include <unordered_map>

#include "platform/c_handle.h"
#include "platform/text/glyph_atlas.h"
#include "runtime/core/result.h"
#include "runtime/ui/typeface.h"

namespace orvale {

struct FontFile {
    std::string path;
    // Which face of a collection.
    int index = 0;

    auto operator<=>(const FontFile&) const = default;
};

// One face: shapes with HarfBuzz, and draws each glyph into the atlas when it is first needed.
class Font {
public:
    static constexpr int kFieldPixelsPerEm = 40;
    static constexpr int kFieldSpread = static_cast<int>(kFieldPixelsPerEm * Typeface::kSpread);

    static Result<Font> Open(FT_Library library, const FontFile& file, GlyphAtlas& atlas);

    bool Has(char32_t code) const;
    // Appends the glyphs for the bytes of `text` from `from` up to `to`.
    void Shape(std::string_view text, std::size_t from, std::size_t to, std::vector<ShapedGlyph>& glyphs);

private:
    explicit Font(GlyphAtlas& atlas) : atlas(&atlas) {}

    const ShapedGlyph& Drawn(unsigned index);
    ShapedGlyph Draw(unsigned index);

    GlyphAtlas* atlas;
    CHandle<FT_FaceRec, FT_Done_Face> face;
    CHandle<hb_font_t, hb_font_destroy> shaper;
    std::unordered_map<unsigned, ShapedGlyph> drawn;
};

}  // namespace orvale
