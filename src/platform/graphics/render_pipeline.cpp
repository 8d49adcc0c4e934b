/*
 * Draws pictures from the draw list by giving one view to a mesh pass and a UI pass, layer by
 * layer. Invalidate marks the shared work as stale; the first picture after it runs Prepare, and
 * later ones reuse the result. Scratch lends framebuffers for pictures that are not meant for a
 * surface of the caller's.
 */
#include "platform/graphics/render_pipeline.h"

#include <algorithm>

namespace orvale {

RenderPipeline::RenderPipeline(const DrawList& list) : list(list) {
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over an opaque 1 gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void RenderPipeline::Invalidate(std::size_t uploadAllowance) {
    prepared = false;
    textures.SetAllowance(uploadAllowance);
}

void RenderPipeline::Draw(const Viewpoint& viewpoint, const Surface& surface) {
    Prepare();
    DrawScene({viewpoint, surface});
}

void RenderPipeline::DrawDisplay(const Surface& surface) {
    Prepare();
    const Camera* camera = Camera::Main();
    // Without a camera no scene clears the surface, and two halves of an odd width leave a column
    // over: 1001 gives 500 and 500.
    if (!camera || camera->sideBySide) Clear(surface, kBlack);
    const int eyes = !camera ? 0 : camera->sideBySide ? 2 : 1;
    for (int eye = 0; eye < eyes; ++eye) {
        Surface part = surface;
        part.size.x /= eyes;
        part.origin.x += eye * part.size.x;
        Viewpoint viewpoint = camera->View(part.Aspect());
        viewpoint.eye = static_cast<Eye>(eye);
        DrawScene({viewpoint, part});
    }
    // DrawScene left the viewport on the last eye's part.
    glViewport(surface.origin.x, surface.origin.y, surface.size.x, surface.size.y);
    ui.DrawScreenCanvases(list, {{}, surface});
}

Surface RenderPipeline::Scratch(PixelSize size) {
    constexpr std::size_t kSizesKept = 4;
    size = glm::clamp(size, 1, textures.LargestSide());
    if (const auto found = std::ranges::find(scratch, size, &Framebuffer::Size); found != scratch.end()) {
        // The front is the size used last, so the one dropped from the back has gone unused the
        // longest.
        scratch.splice(scratch.begin(), scratch, found);
    } else {
        scratch.emplace_front(bin, size);
        if (scratch.size() > kSizesKept) scratch.pop_back();
    }
    return scratch.front().GetSurface();
}

void RenderPipeline::Prepare() {
    // Set before the work starts, and cleared again by Invalidate.
    if (std::exchange(prepared, true)) return;
    bin->Empty();
    ui.Upload(list);
    // These come before the picture that asked for them, so that it can show their textures as
    // they are now.
    for (const Camera* camera : Camera::All()) {
        const Framebuffer* target = camera->target ? textures.TargetOf(*camera->target) : nullptr;
        if (!target) continue;
        const Surface surface = target->GetSurface();
        DrawScene({camera->View(surface.Aspect()), surface, camera->target.get()});
    }
}

void RenderPipeline::Clear(const Surface& surface, Color color) {
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(surface.origin.x, surface.origin.y, surface.size.x, surface.size.y);
    glScissor(surface.origin.x, surface.origin.y, surface.size.x, surface.size.y);
    // glClear heeds the scissor but not the viewport; without it the second eye would wipe out the
    // first.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void RenderPipeline::DrawScene(const RenderView& view) {
    Clear(view.surface, view.viewpoint.background);
    meshes.DrawSky(view);
    // Pointer has to stay the last layer, or those after it would not be drawn.
    for (int index = 0; index <= static_cast<int>(DrawLayer::Pointer); ++index) {
        const auto layer = static_cast<DrawLayer>(index);
        meshes.DrawLayerOf(list, layer, view);
        ui.DrawLayerOf(list, layer, view);
    }
}

}  // namespace orvale
