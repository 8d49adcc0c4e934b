/*
 * Rebuilds a frame's draw data from the shown objects: meshes sorted by layer and sort order,
 * lights with the sun first, and UI geometry from a Painter for each canvas.
 */
#include "runtime/graphics/draw_list.h"

#include <algorithm>
#include <tuple>

#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/painter.h"

namespace orvale {

void DrawList::Collect() {
    meshes.clear();
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->mesh || !renderer->SharedMaterial()) continue;
        const MeshDraw draw{renderer->mesh.get(), renderer->SharedMaterial().get(), renderer->GetNode().WorldMatrix(),
                            renderer->layer, renderer->sortOrder};
        const auto rank = [](const MeshDraw& each) { return std::tuple(each.layer, each.sortOrder); };
        // Inserting after all equals keeps meshes of the same rank in the order of All().
        meshes.insert(std::ranges::upper_bound(meshes, rank(draw), {}, rank), draw);
    }

    lights.assign(Light::All().begin(), Light::All().end());
    // Rotating brings the sun to the front without reordering the others; a sun that is not in the
    // list changes nothing.
    if (const auto sun = std::ranges::find(lights, State<Sky>().sun.Get()); sun != lights.end())
        std::rotate(lights.begin(), sun, sun + 1);

    uiVertices.clear();
    uiBatches.clear();
    Canvas::InDrawingOrder(canvases);
    for (Canvas* canvas : canvases) Painter(*this, *canvas).PaintCanvas();
}

}  // namespace orvale
