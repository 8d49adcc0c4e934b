#pragma once

#include <filesystem>
#include <vector>

#include "platform/model/model_data.h"
#include "runtime/core/result.h"

namespace orvale {

struct GltfFile {
    // Named after the file, with the nodes of its default scene as children.
    ModelData model;
    std::vector<MaterialPtr> materials;
};

// Reads a ".gltf" or ".glb": triangle meshes, base colour, metal and roughness, emission, and directional and point
// lights. Skins, morph targets and animations are left out. A model that faces +z in the file faces the viewer here.
Result<GltfFile> ReadGltf(const std::filesystem::path& path);

}  // namespace orvale
