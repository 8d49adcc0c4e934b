#pragma once

#include <array>

#include "runtime/graphics/draw_list.h"

namespace orvale {

// Walks a canvas and turns what its components paint, in their node's coordinates, into batches.
class Painter {
public:
    static constexpr float kOutline = 0.5f;

    Painter(DrawList& list, Canvas& canvas) : list(list), canvas(canvas) {}

    void PaintCanvas();

    // `uv.min` is the picture's top left, which goes to the top left of `rect`.
    void Quad(const Texture* texture, const Rect& rect, const Rect& uv, Color color, float edge = kOutline);
    void Quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
              float edge = kOutline);

    const Canvas& GetCanvas() const { return canvas; }
    // Leaves out the rest of the current node and all below it.
    void SkipNode() { skipping = true; }

private:
    void Paint(const Node& node, float inheritedOpacity);

    DrawList& list;
    Canvas& canvas;
    const Node* current = nullptr;
    float opacity = 1;
    bool skipping = false;
};

}  // namespace orvale
