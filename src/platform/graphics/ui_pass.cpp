/*
 * Draws a list's UI batches as quads of four vertices out of shared vertex and index buffers.
 * Upload must have run with the same list before either of the public draw methods, which pick
 * batches by space and layer and hand them to Draw with a matrix to clip space.
 */
#include "platform/graphics/ui_pass.h"

#include <bit>

#include "platform/graphics/gl_state.h"
#include "runtime/ui/canvas.h"

namespace orvale {

UiPass::UiPass(const GlBinPtr& bin, TextureStore& textures)
    : textures(textures),
      layout(bin, GlKind::VertexArray),
      vertices(bin, GlKind::Buffer),
      indices(bin, GlKind::Buffer) {
    // The vertex array records each attribute together with the array buffer bound at that moment,
    // so both binds come first.
    glBindVertexArray(layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Name());
    SetAttribute<UiVertex>(0, 3, offsetof(UiVertex, position));
    SetAttribute<UiVertex>(1, 2, offsetof(UiVertex, uv));
    SetAttribute<UiVertex>(2, 4, offsetof(UiVertex, color));
    SetAttribute<UiVertex>(3, 1, offsetof(UiVertex, edge));
}

void UiPass::Upload(const DrawList& list) {
    glBindVertexArray(layout.Name());
    FillBuffer(GL_ARRAY_BUFFER, vertices, list.uiVertices, GL_STREAM_DRAW);
    // The indices depend on the number of vertices alone, so they are rebuilt only when a list
    // outgrows them.
    if (list.uiVertices.size() <= indexedVertices) return;

    // Rounding up to a power of two makes rebuilding rare: 20 vertices index 32, which is 8 quads
    // and 48 indices.
    indexedVertices = std::bit_ceil(list.uiVertices.size());
    std::vector<std::uint32_t> corners;
    for (std::uint32_t first = 0; first < indexedVertices; first += 4)
        corners.insert(corners.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    FillBuffer(GL_ELEMENT_ARRAY_BUFFER, indices, corners, GL_STATIC_DRAW);
}

void UiPass::DrawLayerOf(const DrawList& list, DrawLayer layer, const RenderView& view) {
    const Mat4 toClip = view.WorldToClip(layer);
    for (const UiBatch& batch : list.uiBatches) {
        if (batch.space == Space::World && batch.layer == layer && !view.DrawsInto(batch.texture)) Draw(batch, toClip);
    }
}

void UiPass::DrawScreenCanvases(const DrawList& list, const RenderView& view) {
    // Positions count from the middle of the screen: at a width of 1600, x = 800 becomes 800 * 2 /
    // 1600 = 1, the right edge.
    const Vec2 scale = Vec2(2, 2 * view.UpSign()) / Canvas::ScreenSize();
    const Mat4 toClip({scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, Vec4(0), {0, 0, 0, 1});
    for (const UiBatch& batch : list.uiBatches) {
        if (batch.space == Space::Screen) Draw(batch, toClip);
    }
}

void UiPass::Draw(const UiBatch& batch, const Mat4& toClip) {
    // Six indices stand for four vertices, so a batch whose first vertex is 8 starts at index 12,
    // 48 bytes in.
    const auto indicesOf = [](std::size_t vertexCount) { return vertexCount / 4 * 6; };
    textures.Bind(ShaderKind::Ui, batch.texture).program.Set("toClip", toClip);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(layout.Name());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indicesOf(batch.vertexCount)), GL_UNSIGNED_INT,
                   BufferOffset(indicesOf(batch.firstVertex) * sizeof(std::uint32_t)));
}

}  // namespace orvale
