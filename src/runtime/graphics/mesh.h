#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/graphics/texture.h"

namespace orvale {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 0, -1};
    Vec2 uv{0};
};

// Triangles, clockwise as seen from their front. A mesh does not change once it is shared.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    mutable std::unique_ptr<DeviceResource> deviceCopy;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Radius 1, seen from inside, for an equirectangular picture: unmirrored, with the picture's centre on +z.
MeshPtr InsideOutSphere();
// One unit square around the origin, seen from -z.
MeshPtr UnitQuad();

}  // namespace orvale
