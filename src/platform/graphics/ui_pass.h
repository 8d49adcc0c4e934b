#pragma once

#include "platform/graphics/render_view.h"
#include "platform/graphics/texture_store.h"
#include "runtime/graphics/draw_list.h"

namespace orvale {

// Draws a list's UI batches out of one vertex buffer, which serves every picture of the frame.
class UiPass {
public:
    UiPass(const GlBinPtr& bin, TextureStore& textures);

    void Upload(const DrawList& list);
    void DrawLayerOf(const DrawList& list, DrawLayer layer, const RenderView& view);
    void DrawScreenCanvases(const DrawList& list, const RenderView& view);

private:
    void Draw(const UiBatch& batch, const Mat4& toClip);

    TextureStore& textures;
    GlObject layout;
    GlObject vertices;
    GlObject indices;
    std::size_t indexedVertices = 0;
};

}  // namespace orvale
