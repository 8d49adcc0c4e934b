#pragma once

#include <deque>
#include <memory>

#include "runtime/graphics/texture.h"

namespace orvale {

// Packs distance fields into pages, row by row. Nothing is ever moved or removed, and adding a field has only its own
// rows uploaded.
class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;

    struct Place {
        const Texture* page;
        Rect uv;
    };

    // `spread` is that of the fields, in pixels.
    explicit GlyphAtlas(float spread) : spread(spread) {}

    // The field is smaller than a page.
    Place Add(const Bitmap& field);

private:
    void OpenPage();

    float spread;
    std::deque<Texture> pages;
    std::shared_ptr<Bitmap> openPage;
    glm::ivec2 pen{0};
    int rowHeight = 0;
};

}  // namespace orvale
