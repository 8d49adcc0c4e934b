#pragma once

#include <filesystem>
#include <vector>

#include "platform/model/model_data.h"

namespace orvale::inline BV::inline Tessaryn {

// What ships with the application for plots to use. Each goes by the name of its file.
struct BuiltInAssets {
    // Reads the subfolders that assets/README.md describes. A file that cannot be read is logged and left out.
    static BuiltInAssets Read(const std::filesystem::path& folder);

    std::vector<ModelData> models;
    std::vector<MaterialPtr> materials;
    // Cubes.
    std::vector<TexturePtr> reflections;
    std::vector<ModelData> scenes;
};

}  // namespace orvale::inline BV::inline Tessaryn
