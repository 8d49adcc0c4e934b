/*
 * Reads the shipped assets from four subfolders into one value. ReadEach lists a folder, filters
 * it by extension and hands each path to a reader, which returns the asset or a failure to be
 * logged. Sky pictures are cut into cube textures, and each cube is then offered as a material
 * too.
 */
#include "engine/resources/built_in_assets.h"

#include <algorithm>

#include "platform/image/image_codec.h"
#include "platform/model/gltf.h"
#include "platform/store/files.h"
#include "runtime/core/log.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

using Path = std::filesystem::path;

Result<ModelData> ReadModel(const Path& path) {
    // Not const, unlike in ReadMaterial, so that the model can be moved out.
    Result<GltfFile> file = ReadGltf(path);
    if (!file) return file.Failure();
    return std::move(file->model);
}

Result<MaterialPtr> ReadMaterial(const Path& path) {
    const Result<GltfFile> file = ReadGltf(path);
    if (!file) return file.Failure();
    // Only the first material of a file is used. This test must come before front(), which is
    // undefined on an empty vector.
    if (file->materials.empty()) return Fail("{} holds no material", path.string());
    file->materials.front()->name = path.stem();
    return file->materials.front();
}

// The six faces stand one below the other.
Result<TexturePtr> ReadCube(const Path& path) {
    const Result<Bytes> file = ReadFile(path);
    if (!file) return file.Failure();
    const Result<Bitmap> strip = DecodeImage(*file);
    if (!strip) return Fail("{}: {}", path.string(), strip.Failure().message);
    Texture::Cube faces;
    const int side = strip->width;
    // A strip 256 wide must be 1536 high. The check also keeps the copies below from reading past
    // the last row.
    if (strip->height != side * std::ssize(faces)) return Fail("{} is not a column of six squares", path.string());

    for (int top = 0; auto& face : faces) {
        Bitmap square = Bitmap::Blank(side, side);
        // The exchange yields the old top and moves on by one face: for a side of 256 the rows are
        // 0, 256, 512 and so on up to 1280. A face is as wide as the strip, so its pixels form one
        // unbroken run.
        std::copy_n(strip->At(0, std::exchange(top, top + side)), square.pixels.size(), square.pixels.begin());
        face = std::make_shared<const Bitmap>(std::move(square));
    }
    const auto cube = std::make_shared<Texture>(std::move(faces));
    cube->name = path.stem();
    return cube;
}

template <class Asset>
std::vector<Asset> ReadEach(const Path& folder, std::initializer_list<Path> extensions,
                            Result<Asset> (*read)(const Path&)) {
    std::vector<Asset> assets;
    const Result<std::vector<Path>> files = ListFiles(folder);
    if (!files) Log::Warning("{}", files.Failure().message);
    // A folder that cannot be listed counts as empty, so the other folders are still read.
    for (const Path& path : files.ValueOr({})) {
        // The comparison is exact: ".PNG" does not match ".png" and is passed over without a log
        // entry.
        if (std::ranges::find(extensions, path.extension()) == extensions.end()) continue;
        if (Result<Asset> asset = read(path)) {
            assets.push_back(std::move(*asset));
        } else {
            Log::Error("{}", asset.Failure().message);
        }
    }
    return assets;
}

}  // namespace

BuiltInAssets BuiltInAssets::Read(const Path& folder) {
    const std::initializer_list<Path> gltf = {".gltf", ".glb"};
    BuiltInAssets assets{.models = ReadEach(folder / "models", gltf, ReadModel),
                         .materials = ReadEach(folder / "materials", gltf, ReadMaterial),
                         .reflections = ReadEach(folder / "skies", {".png", ".jpg"}, ReadCube),
                         .scenes = ReadEach(folder / "scenes", gltf, ReadModel)};
    // The material shares the cube and its name, so "noon.png" yields a reflection and a material
    // that are both called "noon".
    for (const TexturePtr& cube : assets.reflections)
        assets.materials.push_back(std::make_shared<Material>(Material{.name = cube->name, .texture = cube}));
    return assets;
}

}  // namespace orvale::inline BV::inline Tessaryn
