#pragma once

#include <list>
#include <optional>

#include "platform/graphics/mesh_pass.h"
#include "platform/graphics/ui_pass.h"

namespace orvale {

// Turns a draw list into pictures. Every call but Invalidate needs the context current.
class RenderPipeline {
public:
    explicit RenderPipeline(const DrawList& list);

    // The list has been collected anew. The next picture may upload that many bytes of large bitmaps.
    void Invalidate(std::size_t uploadAllowance);

    void Draw(const Viewpoint& viewpoint, const Surface& surface);
    void DrawDisplay(const Surface& surface);

    // A surface that is good until the next call. The sizes used last are kept.
    Surface Scratch(PixelSize size);
    const GlBinPtr& Bin() const { return bin; }

private:
    // What all pictures of a frame share: the UI's vertices, and the pictures of cameras with a target.
    void Prepare();
    void Clear(const Surface& surface, Color color);
    void DrawScene(const RenderView& view);

    const DrawList& list;
    GlBinPtr bin = std::make_shared<GlBin>();
    Shaders shaders{bin};
    TextureStore textures{bin, shaders};
    MeshPass meshes{bin, shaders, textures};
    UiPass ui{bin, textures};
    std::list<Framebuffer> scratch;
    bool prepared = false;
};

}  // namespace orvale
