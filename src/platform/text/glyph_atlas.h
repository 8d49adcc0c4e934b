#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "runtime/graphics/texture.h"

namespace orvale {

class FieldJob;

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
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    // Keeps room for the half-size field of an antialiased picture with even sides (see HalfSizeDistanceField), which
    // is made on the platform's workers where the world has them. The glyphs that one frame lays out are so made side
    // by side, and each field is in its page before the renderer next reads that page. The field is smaller than a
    // page.
    Place Add(Bitmap coverage);
    // Writes every field that was asked for, making here those that no worker has begun.
    void Settle();

private:
    struct Pending {
        std::shared_ptr<FieldJob> job;
        std::shared_ptr<Bitmap> page;
        Texture* texture;
        glm::ivec2 corner;
    };

    void OpenPage();

    float spread;
    std::deque<Texture> pages;
    std::shared_ptr<Bitmap> openPage;
    glm::ivec2 pen{0};
    int rowHeight = 0;
    std::vector<Pending> pending;
};

}  // namespace orvale
