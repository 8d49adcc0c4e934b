#include "platform/text/glyph_atlas.h"

#include <algorithm>

namespace orvale {

GlyphAtlas::Place GlyphAtlas::Add(const Bitmap& field) {
    constexpr int kGutter = 1;
    if (pen.x + field.width > kPageSide) pen = {0, pen.y + std::exchange(rowHeight, 0)};
    if (!openPage || pen.y + field.height > kPageSide) OpenPage();

    for (int y = 0; y < field.height; ++y) std::copy_n(field.At(0, y), field.width, openPage->At(pen.x, pen.y + y));
    pages.back().Amend({pen.y, pen.y + field.height});

    const Rect uv{Vec2(pen) / Vec2(kPageSide), Vec2(pen.x + field.width, pen.y + field.height) / Vec2(kPageSide)};
    pen.x += field.width + kGutter;
    rowHeight = std::max(rowHeight, field.height + kGutter);
    return {&pages.back(), uv};
}

void GlyphAtlas::OpenPage() {
    openPage = std::make_shared<Bitmap>(Bitmap::Blank(kPageSide, kPageSide, PixelFormat::R8));
    Texture& page = pages.emplace_back(std::shared_ptr<const Bitmap>(openPage));
    page.meaning = Texture::Meaning::DistanceField;
    page.fieldSpread = spread;
    pen = {0, 0};
    rowHeight = 0;
}

}  // namespace orvale
