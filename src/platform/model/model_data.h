#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/graphics/lighting.h"
#include "runtime/graphics/material.h"
#include "runtime/graphics/mesh.h"

namespace orvale {

// A tree of parts from which any number of instances can be built. They share its meshes and materials.
struct ModelData {
    struct Surface {
        MeshPtr mesh;
        MaterialPtr material;
    };
    struct Lamp {
        Light::Kind kind = Light::Kind::Directional;
        Color color;
        float intensity = 1;
        float range = 10;
    };

    // Builds the parts on `node` and below it. A part gets one MeshRenderer for each surface, in order.
    void BuildOn(Node& node) const;

    std::string name;
    Pose pose;
    Vec3 scale{1};
    std::vector<Surface> surfaces;
    std::optional<Lamp> lamp;
    std::vector<ModelData> children;
};

}  // namespace orvale
