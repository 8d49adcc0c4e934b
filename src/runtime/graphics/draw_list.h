#pragma once

#include <cstdint>
#include <vector>

#include "runtime/graphics/draw_layer.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"

namespace orvale {

class Canvas;
class MeshRenderer;

struct MeshDraw {
    const Mesh* mesh;
    const Material* material;
    Mat4 transform;
    DrawLayer layer;
    int sortOrder;
};

struct UiVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
    // For a distance field: the value at which the shape begins. Below 0.5 the shape is fatter.
    float edge;
};

// A run of quads, four vertices each, with one texture; none is white. UI has no back and ignores depth.
struct UiBatch {
    const Texture* texture;
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
    DrawLayer layer;
    // Screen vertices are in canvas units from the display's centre, which is Canvas::ScreenSize() across. They go
    // over the whole scene, and on the display only.
    Space space;
};

// All that is to be drawn in this frame, whatever the viewpoint. Meshes and batches are each in drawing order; within
// a layer the meshes come first. The pointers are good until application code runs again.
class DrawList {
public:
    // Refills the list from the current world, and allocates only when it outgrows the previous frame's.
    void Collect();

    std::vector<MeshDraw> meshes;
    std::vector<const Light*> lights;
    std::vector<UiVertex> uiVertices;
    std::vector<UiBatch> uiBatches;

private:
    std::vector<Canvas*> canvases;
};

}  // namespace orvale
