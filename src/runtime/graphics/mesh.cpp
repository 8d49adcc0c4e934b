/*
 * Generates the sphere and the quad with one grid builder, which gets each vertex from a callback.
 * Each mesh lives in a State object, and callers share it by pointer.
 */
#include "runtime/graphics/mesh.h"

#include "runtime/scene/world.h"

namespace orvale {
namespace {

// `vertexAt` is given texture coordinates.
template <class VertexAt>
MeshPtr Grid(std::uint32_t columns, std::uint32_t rows, VertexAt vertexAt) {
    auto mesh = std::make_shared<Mesh>();
    for (std::uint32_t row = 0; row <= rows; ++row) {
        for (std::uint32_t column = 0; column <= columns; ++column) {
            mesh->vertices.push_back(vertexAt(Vec2(column, row) / Vec2(columns, rows)));
            // The last row and column only close the cells before them.
            if (row == rows || column == columns) continue;
            const std::uint32_t upper = row * (columns + 1) + column;
            const std::uint32_t lower = upper + columns + 1;
            // In a grid of one cell, upper is 0 and lower 2, which gives the triangles 0, 1, 3 and
            // 0, 3, 2.
            mesh->indices.insert(mesh->indices.end(), {upper, upper + 1, lower + 1, upper, lower + 1, lower});
        }
    }
    return mesh;
}

struct SharedSphere {
    MeshPtr mesh = Grid(96, 48, [](Vec2 uv) {
        // The first and last columns meet at the back but keep u at 0 and 1, so no cell has to run
        // backwards through the whole picture.
        const Vec3 direction = FromEuler({(uv.y - 0.5f) * 180, (uv.x - 0.5f) * 360, 0}) * kForward;
        return MeshVertex{direction, -direction, uv};
    });
};

struct SharedQuad {
    // v grows downwards and y upwards, hence the opposite signs.
    MeshPtr mesh = Grid(1, 1, [](Vec2 uv) { return MeshVertex{{uv.x - 0.5f, 0.5f - uv.y, 0}, -kForward, uv}; });
};

}  // namespace

MeshPtr InsideOutSphere() {
    return State<SharedSphere>().mesh;
}

MeshPtr UnitQuad() {
    return State<SharedQuad>().mesh;
}

}  // namespace orvale
