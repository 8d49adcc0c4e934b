/*
 * Declares the pass that draws a view's sky and mesh layers, borrowing the shaders and textures it
 * draws with.
 */
#pragma once

#include <span>

#include "platform/graphics/render_view.h"
#include "platform/graphics/texture_store.h"
#include "runtime/graphics/draw_list.h"

namespace orvale {

// Draws the sky box and meshes.
class MeshPass {
public:
    // Both references are kept, so they must outlive the pass.
    MeshPass(GlBinPtr bin, Shaders& shaders, TextureStore& textures);

    void DrawSky(const RenderView& view);
    void DrawLayerOf(const DrawList& list, DrawLayer layer, const RenderView& view);

private:
    void Draw(const MeshDraw& draw, std::span<const Light* const> lights, const RenderView& view);
    void SetLighting(Program& program, const MeshDraw& draw, std::span<const Light* const> lights,
                     const RenderView& view);
    void Bind(const Mesh& mesh);

    GlBinPtr bin;
    Shaders& shaders;
    TextureStore& textures;
    // Bound for the sky, which is drawn without vertex data.
    GlObject noVertices;
    // Kept between calls to reuse its memory; the pointers lead into the draw list and are valid
    // only during DrawLayerOf.
    std::vector<const MeshDraw*> translucent;
};

}  // namespace orvale
