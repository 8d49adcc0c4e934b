/*
 * Turns sprites and textures into quads for the painter. Simple images need one quad, radial ones
 * a fan around the centre, and sliced or tiled ones a grid made by running Slice over the rows
 * and, within each row, over the columns. Rectangles have y upwards while texture rows count
 * downwards, so the vertical coordinates are swapped along the way.
 */
#include "runtime/ui/image.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/painter.h"

namespace orvale {
namespace {

// Beyond this many tiles along a side, they grow in place of multiplying.
constexpr float kMostTiles = 64;

Rect FitInside(const Rect& frame, Vec2 shape) {
    // A shape without area has no aspect to keep and would divide by zero below.
    if (shape.x <= 0 || shape.y <= 0) return frame;
    // The smaller ratio lets both sides fit: a 200 by 100 shape in a 100 by 100 frame scales by
    // 0.5 to 100 by 50, centred.
    const Vec2 half = shape * std::min(frame.Size().x / shape.x, frame.Size().y / shape.y) / 2.f;
    return {frame.Centre() - half, frame.Centre() + half};
}

// A stretch of one axis: where it lies in the rectangle, and in the sprite's pixels.
struct Span {
    float from;
    float to;
    float pixelFrom;
    float pixelTo;
};

// Cuts an axis into its two borders and the middle, which is one span or one for each tile.
template <class OnSpan>
void Slice(Span whole, float firstBorder, float lastBorder, float unitsPerPixel, Image::Fill fill, OnSpan onSpan) {
    const float length = whole.to - whole.from;
    if (!(length > 0)) return;
    const float borders = firstBorder + lastBorder;
    // Borders that do not fit shrink together and leave no middle: two of 60 on a length of 60 get
    // a scale of 0.5 and take 30 each.
    const float scale = borders * unitsPerPixel > length ? length / borders : unitsPerPixel;
    // The vertical axis is passed with its pixels running backwards, so the borders must be
    // stepped off with a sign.
    const float direction = std::copysign(1.f, whole.pixelTo - whole.pixelFrom);
    const Span middle{whole.from + firstBorder * scale, whole.to - lastBorder * scale,
                      whole.pixelFrom + firstBorder * direction, whole.pixelTo - lastBorder * direction};
    if (firstBorder > 0) onSpan(Span{whole.from, middle.from, whole.pixelFrom, middle.pixelFrom});
    if (lastBorder > 0) onSpan(Span{middle.to, whole.to, middle.pixelTo, whole.pixelTo});

    const float room = middle.to - middle.from;
    const float nativeTile = std::abs(middle.pixelTo - middle.pixelFrom) * unitsPerPixel;
    // A fill other than Tiled makes one tile as long as the room, so the loop below runs once, or
    // not at all when there is no room.
    const float tile = fill == Image::Fill::Tiled ? std::max(nativeTile, room / kMostTiles) : room;
    for (int i = 0; i < kMostTiles && i * tile < room; ++i) {
        // The last tile is cut in length and in pixels alike, so it is not squeezed. Tiles of 30
        // in a room of 80 have shares of 1, 1 and about 0.67.
        const float share = std::min(1.f, room / tile - i);
        onSpan(Span{middle.from + i * tile, middle.from + (i + share) * tile, middle.pixelFrom,
                    std::lerp(middle.pixelFrom, middle.pixelTo, share)});
    }
}

// One triangle for each eighth of the turn, the last of them cut short.
void PaintRadial(Painter& painter, const Texture* texture, const Rect& rect, const Rect& uv, Color color,
                 float amount) {
    const auto onEdge = [](float turns) {
        const float angle = glm::radians(turns * 360);
        const Vec2 direction(std::sin(angle), std::cos(angle));
        // Dividing by the larger component pushes the point out from a circle to the edge of the
        // unit square: no turn gives the middle of the top, an eighth the upper right corner.
        return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    const auto uvAt = [&](Vec2 fraction) { return uv.At({fraction.x, 1 - fraction.y}); };
    // Corners fall on eighths, so no triangle cuts across one. An amount of 0.3 paints three, the
    // last from 0.25 to 0.3.
    for (int eighth = 0; eighth < 8 && eighth / 8.f < amount; ++eighth) {
        const Vec2 from = onEdge(eighth / 8.f);
        const Vec2 to = onEdge(std::min((eighth + 1) / 8.f, amount));
        // The repeated last corner makes the quad a triangle.
        painter.Quad(texture, {rect.Centre(), rect.At(from), rect.At(to), rect.At(to)},
                     {uv.Centre(), uvAt(from), uvAt(to), uvAt(to)}, color);
    }
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite) GetNode().SetSize(sprite->region.Size() * unitsPerPixel);
}

void Image::OnPaint(Painter& painter) {
    const Rect rect = GetNode().LocalRect();
    if (!sprite || !sprite->texture) return painter.Quad(nullptr, rect, {}, color);

    const Texture* texture = sprite->texture.get();
    const Vec2 pixels(texture->Width(), texture->Height());
    const Rect& region = sprite->region;
    const Rect uv{region.min / pixels, region.max / pixels};
    if (fill == Fill::Simple)
        return painter.Quad(texture, keepAspect ? FitInside(rect, region.Size()) : rect, uv, color);
    if (fill == Fill::Radial) return PaintRadial(painter, texture, rect, uv, color, fillAmount);

    const Insets& border = sprite->border;
    Slice({rect.min.y, rect.max.y, region.max.y, region.min.y}, border.bottom, border.top, unitsPerPixel, fill,
          [&](Span y) {
              Slice({rect.min.x, rect.max.x, region.min.x, region.max.x}, border.left, border.right, unitsPerPixel,
                    fill, [&](Span x) {
                        // Along y, pixelTo is the smaller row, so it belongs to the minimum of the
                        // piece.
                        const Rect piece{Vec2(x.pixelFrom, y.pixelTo) / pixels, Vec2(x.pixelTo, y.pixelFrom) / pixels};
                        painter.Quad(texture, Rect{{x.from, y.from}, {x.to, y.to}}, piece, color);
                    });
          });
}

void RawImage::OnPaint(Painter& painter) {
    const Rect rect = GetNode().LocalRect();
    // Without a texture there is no shape to fit. Otherwise the shape is that of the part `uv`
    // selects, and the absolute size below allows for a mirrored one.
    const bool fit = keepAspect && texture;
    painter.Quad(texture.get(),
                 fit ? FitInside(rect, Vec2(texture->Width(), texture->Height()) * glm::abs(uv.Size())) : rect, uv,
                 color);
}

}  // namespace orvale
