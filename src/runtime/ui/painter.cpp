/*
 * Walks a canvas's nodes depth first and appends their quads to the draw list in world space.
 * Paint records the node and its opacity before its components run, and Quad reads both, so a
 * component need only give local corners and a colour.
 */
#include "runtime/ui/painter.h"

#include <algorithm>

#include "runtime/ui/canvas.h"

namespace orvale {

void Painter::PaintCanvas() {
    // Groups above the canvas fade it too, although the walk starts at its own node.
    float inherited = 1;
    for (const Node* above = canvas.GetNode().Parent(); above; above = above->Parent())
        inherited *= above->GroupOpacity();
    Paint(canvas.GetNode(), inherited);
}

void Painter::Paint(const Node& node, float inheritedOpacity) {
    const float own = inheritedOpacity * std::clamp(node.GroupOpacity(), 0.f, 1.f);
    if (!node.Active() || own <= 0) return;
    current = &node;
    opacity = own;
    for (const auto& component : node.components) {
        if (component->Shown()) component->OnPaint(*this);
        // The flag is cleared as it is read, so only this node's remaining components and its
        // children are left out, not its siblings.
        if (std::exchange(skipping, false)) return;
    }
    // Children overwrite `current` and `opacity`, so they come after all of this node's
    // components.
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) Paint(*child, own);
}

void Painter::Quad(const Texture* texture, const Rect& rect, const Rect& uv, Color color, float edge) {
    Quad(texture, {rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}},
         {Vec2(uv.min.x, uv.max.y), uv.min, {uv.max.x, uv.min.y}, uv.max}, color, edge);
}

void Painter::Quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                   Color color, float edge) {
    color.a *= opacity;
    if (color.a <= 0) return;

    const UiBatch* last = list.uiBatches.empty() ? nullptr : &list.uiBatches.back();
    // Only the last batch may grow, since joining an earlier one would change what covers what.
    // Textures A, B, A make three batches.
    if (!last || last->texture != texture || last->layer != canvas.layer || last->space != canvas.GetSpace()) {
        list.uiBatches.push_back(
            {texture, static_cast<std::uint32_t>(list.uiVertices.size()), 0, canvas.layer, canvas.GetSpace()});
    }
    list.uiBatches.back().vertexCount += 4;

    const Mat4& toWorld = current->WorldMatrix();
    for (int i = 0; i < 4; ++i) {
        list.uiVertices.push_back(
            {toWorld[3] + toWorld[0] * corners[i].x + toWorld[1] * corners[i].y, uvs[i], color, edge});
    }
}

}  // namespace orvale
