#include "platform/text/font.h"

#include <algorithm>

namespace orvale {
namespace {

// Outlines are rasterised at twice the field's resolution.
constexpr int kRasterPixelsPerEm = 2 * Font::kFieldPixelsPerEm;
constexpr int kRasterMargin = 2 * Font::kFieldSpread;
constexpr int kShaperUnitsPerEm = 1 << 14;

// With room for the field all around, and even sides.
Bitmap Padded(const FT_Bitmap& raster) {
    const auto padded = [](unsigned side) { return static_cast<int>(side + side % 2) + 2 * kRasterMargin; };
    Bitmap coverage = Bitmap::Blank(padded(raster.width), padded(raster.rows), PixelFormat::R8);
    for (int y = 0; y < static_cast<int>(raster.rows); ++y) {
        std::copy_n(raster.buffer + std::ptrdiff_t{y} * raster.pitch, raster.width,
                    coverage.At(kRasterMargin, kRasterMargin + y));
    }
    return coverage;
}

}  // namespace

Result<Font> Font::Open(FT_Library library, const FontFile& file, GlyphAtlas& atlas) {
    Font font(atlas);
    FT_Face opened = nullptr;
    if (const FT_Error error = FT_New_Face(library, file.path.c_str(), file.index, &opened))
        return Fail("FT_New_Face failed with {} for {}", error, file.path);
    font.face.reset(opened);
    if (const FT_Error error = FT_Set_Pixel_Sizes(opened, 0, kRasterPixelsPerEm))
        return Fail("FT_Set_Pixel_Sizes failed with {} for {}", error, file.path);

    const CHandle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.path.c_str()));
    const CHandle<hb_face_t, hb_face_destroy> tables(hb_face_create(blob.get(), file.index));
    font.shaper.reset(hb_font_create(tables.get()));
    hb_font_set_scale(font.shaper.get(), kShaperUnitsPerEm, kShaperUnitsPerEm);
    return font;
}

bool Font::Has(char32_t code) const {
    return FT_Get_Char_Index(face.get(), code) != 0;
}

void Font::Shape(std::string_view text, std::size_t from, std::size_t to, std::vector<ShapedGlyph>& glyphs) {
    const CHandle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), from, static_cast<int>(to - from));
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(shaper.get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& glyph = glyphs.emplace_back(Drawn(infos[i].codepoint));
        const Vec2 shift = Vec2(positions[i].x_offset, positions[i].y_offset) / Vec2(kShaperUnitsPerEm);
        glyph.offset = infos[i].cluster;
        glyph.advance = static_cast<float>(positions[i].x_advance) / kShaperUnitsPerEm;
        glyph.quad = {glyph.quad.min + shift, glyph.quad.max + shift};
    }
}

const ShapedGlyph& Font::Drawn(unsigned index) {
    const auto [entry, added] = drawn.try_emplace(index);
    if (added) entry->second = Draw(index);
    return entry->second;
}

ShapedGlyph Font::Draw(unsigned index) {
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const FT_GlyphSlotRec& slot = *face->glyph;
    const auto [shorter, longer] = std::minmax(slot.bitmap.width, slot.bitmap.rows);
    if (shorter == 0 || longer > GlyphAtlas::kPageSide) return {};

    Bitmap coverage = Padded(slot.bitmap);
    const Vec2 size(coverage.width, coverage.height);
    const Vec2 lowerLeft(slot.bitmap_left - kRasterMargin, slot.bitmap_top + kRasterMargin - size.y);
    const GlyphAtlas::Place place = atlas->Add(std::move(coverage));
    const Vec2 em(kRasterPixelsPerEm);
    return {.atlas = place.page, .quad = {lowerLeft / em, (lowerLeft + size) / em}, .uv = place.uv};
}

}  // namespace orvale
