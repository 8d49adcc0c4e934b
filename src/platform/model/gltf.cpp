/*
 * Reads a glTF file into a tree of ModelData and a list of materials. ReadGltf checks how deeply
 * the JSON nests, has tinygltf parse the file with callbacks that confine it to the model's folder
 * and leave pictures encoded, and passes the result to Converter. That converts the materials
 * first, then walks the default scene's nodes, mirroring positions, normals and rotations in z and
 * turning each triangle round to match. Errors inside the conversion are exceptions, which
 * ReadGltf turns into a failed Result.
 */
#include "platform/model/gltf.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "platform/store/safe_path.h"
#include "runtime/core/json_depth.h"

namespace orvale {
namespace {

// glTF is right-handed; turning z around makes it ours.
Vec3 Mirrored(Vec3 vector) {
    return {vector.x, vector.y, -vector.z};
}

// A mirror in z reverses turns about x and y and leaves those about z alone, so x and y change
// sign. The constructor takes w first.
Quat Mirrored(Quat rotation) {
    return {rotation.w, -rotation.x, -rotation.y, rotation.z};
}

// glTF's colour factors are linear.
Color Displayed(const std::vector<double>& linear, Color absent) {
    // Fewer than three numbers count as no colour. The power of 1/2.2 approximates the display
    // curve: a linear 0.5 becomes about 0.73. A fourth number, the alpha, is left to the caller.
    if (linear.size() < 3) return absent;
    const auto encode = [](double value) { return static_cast<float>(std::pow(value, 1 / 2.2)); };
    return {encode(linear[0]), encode(linear[1]), encode(linear[2])};
}

// Deeper than any model that people make, and shallow enough for the stack.
constexpr int kDeepestNode = 256;

// Where the file's buffers and pictures may come from: its own folder and those below it, by the names that SafePath
// allows. The library looks beside the file and then in the working folder; only the former is found.
struct ModelFolder {
    std::string folder;

    // Takes the full path that the library has joined from the folder and a name in the file. With
    // the folder "/models/car", "/models/car/tex/a.png" leaves "tex/a.png" for SafePath to judge;
    // "/models/cart/a.png" gives nothing, since the prefix ends in a slash.
    std::optional<std::filesystem::path> Resolve(const std::string& path) const {
        const std::string prefix = folder + "/";
        if (!path.starts_with(prefix)) return std::nullopt;
        const Result<std::filesystem::path> inside = SafePath(folder, path.substr(prefix.size()), PathForm::Relative);
        return inside ? std::optional(*inside) : std::nullopt;
    }
};

bool ModelFileExists(const std::string& path, void* folder) {
    const auto inside = static_cast<const ModelFolder*>(folder)->Resolve(path);
    std::error_code error;
    return inside && std::filesystem::is_regular_file(*inside, error);
}

// A path must keep the prefix that Resolve looks for, so home folders and variables are not
// expanded in it.
std::string Unexpanded(const std::string& path, void*) {
    return path;
}

bool ReadModelFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* folder) {
    const auto inside = static_cast<const ModelFolder*>(folder)->Resolve(path);
    if (!inside) {
        *error = "outside the model's folder";
        return false;
    }
    Result<Bytes> content = ReadFile(*inside);
    if (!content) {
        *error = content.Failure().message;
        return false;
    }
    out->assign(content->begin(), content->end());
    return true;
}

bool WriteNoModelFile(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    *error = "models are only read";
    return false;
}

// The JSON of a ".gltf", or the first chunk of a ".glb"; empty when there is none.
std::string_view JsonOf(const std::filesystem::path& path, std::string_view file) {
    if (path.extension() != ".glb") return file;
    // A ".glb" has a 12-byte header, then an 8-byte chunk header that begins with the chunk's
    // length, so the length is at byte 12 and the JSON at byte 20. A length that runs past the end
    // yields what there is, as substr stops there.
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kChunkHeader = 8;
    if (file.size() < kHeader + kChunkHeader) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, file.data() + kHeader, sizeof length);
    return file.substr(kHeader + kChunkHeader, length);
}

// Leaves the picture encoded, for our own decoders.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*) {
    image->image.assign(bytes, bytes + size);
    return true;
}

// Sums the faces' cross products, whose length is twice the triangle's area, so large triangles
// weigh more in a shared vertex. Needs complete triangles, valid indices and the winding that
// ToMesh has already turned round: with the file's winding in mirrored space, the normals would
// point inwards.
void ComputeNormals(Mesh& mesh) {
    for (MeshVertex& vertex : mesh.vertices) vertex.normal = Vec3(0);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int n) -> MeshVertex& { return mesh.vertices[mesh.indices[i + n]]; };
        const Vec3 face = glm::cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
        for (int n = 0; n < 3; ++n) corner(n).normal += face;
    }
    // A vertex in no triangle, or only in triangles without area, has a sum of zero, which
    // normalize would turn into NaN.
    for (MeshVertex& vertex : mesh.vertices)
        vertex.normal = glm::length(vertex.normal) > 0 ? glm::normalize(vertex.normal) : kUp;
}

// Throws for a file that contradicts itself.
class Converter {
public:
    explicit Converter(const tinygltf::Model& source) : source(source) {}

    // Serves for one call: it moves the result out and leaves the visited nodes behind. Materials
    // come first because ToPart looks them up by index.
    GltfFile Convert(std::string name) {
        for (const tinygltf::Material& material : source.materials) file.materials.push_back(ToMaterial(material));
        file.model.name = std::move(name);
        if (!source.scenes.empty()) {
            // The default scene is -1 when the file names none, and then the first one is taken.
            // Here and below, at() throws for an index outside its list, also for a negative one,
            // which becomes huge as an unsigned number.
            for (const int node : source.scenes.at(std::max(source.defaultScene, 0)).nodes)
                file.model.children.push_back(ToPart(node, 1));
        }
        return std::move(file);
    }

private:
    static void Require(bool condition, const char* otherwise) {
        if (!condition) throw std::runtime_error(otherwise);
    }

    MaterialPtr ToMaterial(const tinygltf::Material& material) const {
        const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
        // Only the BLEND mode uses the factor's alpha; in the others it is ignored and the opacity
        // is 1.
        const float opacity = material.alphaMode == "BLEND" ? static_cast<float>(surface.baseColorFactor.at(3)) : 1;
        const bool unlit = material.extensions.contains("KHR_materials_unlit");
        return std::make_shared<Material>(Material{
            .name = material.name,
            .shading = unlit ? Material::Shading::Unlit : Material::Shading::Lit,
            .sides = material.doubleSided ? Material::Sides::Both : Material::Sides::Front,
            .color = Displayed(surface.baseColorFactor, kWhite).WithAlpha(opacity),
            .texture = surface.baseColorTexture.index >= 0 ? ToTexture(surface.baseColorTexture.index) : nullptr,
            .emission = Displayed(material.emissiveFactor, kBlack),
            .metallic = static_cast<float>(surface.metallicFactor),
            .smoothness = 1 - static_cast<float>(surface.roughnessFactor)});
    }

    TexturePtr ToTexture(int index) const {
        Result<Bitmap> picture = DecodeImage(source.images.at(source.textures.at(index).source).image);
        if (!picture) throw std::runtime_error(picture.Failure().message);
        auto texture = std::make_shared<Texture>(std::move(*picture));
        texture->wrap = Texture::Wrap::Repeat;
        texture->filter = Texture::Filter::Mipmapped;
        return texture;
    }

    ModelData ToPart(int index, int depth) {
        Require(depth <= kDeepestNode, "the nodes nest too deeply");
        // Also catches a cycle and a root that the scene lists twice, so the recursion ends and no
        // part is built double.
        Require(visited.insert(index).second, "a node has two parents");
        const tinygltf::Node& node = source.nodes.at(index);
        ModelData part{.name = node.name, .lamp = LampOf(node)};
        Place(part, node);
        if (node.mesh >= 0) {
            for (const tinygltf::Primitive& primitive : source.meshes.at(node.mesh).primitives) {
                if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
                part.surfaces.push_back(
                    {ToMesh(primitive), primitive.material >= 0 ? file.materials.at(primitive.material) : plain});
            }
        }
        for (const int child : node.children) part.children.push_back(ToPart(child, depth + 1));
        return part;
    }

    static void Place(ModelData& part, const tinygltf::Node& node) {
        Pose pose;
        // glTF and GLM both store matrices by columns, so the sixteen numbers need no transposing.
        // Skew and perspective are dropped, as a part has no place for them.
        if (node.matrix.size() == 16) {
            Vec3 skew;
            Vec4 perspective;
            const Mat4 matrix(glm::make_mat4(node.matrix.data()));
            Require(glm::decompose(matrix, part.scale, pose.rotation, pose.position, skew, perspective),
                    "a node's matrix is singular");
        }
        // Separate fields come after the matrix and replace what it gave. glTF writes a quaternion
        // as x, y, z, w, while the constructor wants w first.
        if (node.translation.size() == 3) pose.position = glm::make_vec3(node.translation.data());
        if (const auto& turn = node.rotation; turn.size() == 4)
            pose.rotation = glm::dquat(turn[3], turn[0], turn[1], turn[2]);
        if (node.scale.size() == 3) part.scale = glm::make_vec3(node.scale.data());
        // The scale needs no mirroring: a factor along z is the same in both directions.
        part.pose = {Mirrored(pose.position), Mirrored(pose.rotation)};
    }

    std::optional<ModelData::Lamp> LampOf(const tinygltf::Node& node) const {
        const auto extension = node.extensions.find("KHR_lights_punctual");
        if (extension == node.extensions.end() || !extension->second.Has("light")) return std::nullopt;
        const tinygltf::Light& light = source.lights.at(extension->second.Get("light").GetNumberAsInt());
        ModelData::Lamp lamp{.kind = light.type == "directional" ? Light::Kind::Directional : Light::Kind::Point,
                             .color = Displayed(light.color, kWhite),
                             .intensity = static_cast<float>(light.intensity)};
        // The library leaves the range at 0 when the file gives none; the lamp then keeps its
        // default of 10.
        if (light.range > 0) lamp.range = static_cast<float>(light.range);
        return lamp;
    }

    MeshPtr ToMesh(const tinygltf::Primitive& primitive) const {
        const auto positions = Attribute<Vec3>(primitive, "POSITION");
        const auto normals = Attribute<Vec3>(primitive, "NORMAL");
        const auto uvs = Attribute<Vec2>(primitive, "TEXCOORD_0");
        const auto mesh = std::make_shared<Mesh>();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            mesh->vertices.push_back({Mirrored(positions[i]), normals.empty() ? kUp : Mirrored(normals.at(i)),
                                      uvs.empty() ? Vec2(0) : uvs.at(i)});
        }
        mesh->indices = Indices(primitive, positions.size());
        Require(mesh->indices.size() % 3 == 0, "a triangle is incomplete");
        for (const std::uint32_t index : mesh->indices) Require(index < positions.size(), "an index names no vertex");
        // Fronts are counter-clockwise in the file.
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) std::swap(mesh->indices[i], mesh->indices[i + 2]);
        if (normals.empty()) ComputeNormals(*mesh);
        return mesh;
    }

    template <class Vector>
    std::vector<Vector> Attribute(const tinygltf::Primitive& primitive, const std::string& name) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) return {};
        const tinygltf::Accessor& accessor = source.accessors.at(found->second);
        Require(accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT, "a vertex attribute is not of floats");
        return Elements<Vector, Vector>(accessor);
    }

    std::vector<std::uint32_t> Indices(const tinygltf::Primitive& primitive, std::size_t vertexCount) const {
        // Without indices, each three vertices in turn form a triangle; as none are shared,
        // computed normals are then flat.
        if (primitive.indices < 0) {
            std::vector<std::uint32_t> inOrder(vertexCount);
            std::iota(inOrder.begin(), inOrder.end(), 0);
            return inOrder;
        }
        const tinygltf::Accessor& accessor = source.accessors.at(primitive.indices);
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return Elements<std::uint8_t, std::uint32_t>(accessor);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return Elements<std::uint16_t, std::uint32_t>(accessor);
            default: return Elements<std::uint32_t, std::uint32_t>(accessor);
        }
    }

    // Reads elements as they lie in the buffer and widens them where needed, as for 16-bit
    // indices. A stride of 0 means that they are packed. For example, normals at byte 12 of
    // 32-byte vertices have their third element at 12 + 2 * 32 = 76, and its 12 bytes need a
    // buffer of at least 88.
    template <class Stored, class Wanted>
    std::vector<Wanted> Elements(const tinygltf::Accessor& accessor) const {
        const tinygltf::BufferView& view = source.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = source.buffers.at(view.buffer).data;
        const std::size_t stride = view.byteStride > 0 ? view.byteStride : sizeof(Stored);
        std::vector<Wanted> elements;
        for (std::size_t i = 0; i < accessor.count; ++i) {
            const std::size_t offset = view.byteOffset + accessor.byteOffset + i * stride;
            // The order matters: once the offset is known to be within the buffer, the subtraction
            // cannot wrap below zero.
            Require(offset <= bytes.size() && sizeof(Stored) <= bytes.size() - offset, "an accessor leaves its buffer");
            Stored element;
            // The offset need not be aligned for the type, so the bytes are copied instead of read
            // through a cast pointer.
            std::memcpy(&element, &bytes[offset], sizeof element);
            elements.push_back(element);
        }
        return elements;
    }

    const tinygltf::Model& source;
    const MaterialPtr plain = std::make_shared<Material>(Material{.shading = Material::Shading::Lit});
    std::set<int> visited;
    GltfFile file;
};

}  // namespace

Result<GltfFile> ReadGltf(const std::filesystem::path& path) {
    const Result<Bytes> content = ReadFile(path);
    if (!content) return Fail("Reading the model {}: {}", path.string(), content.Failure().message);
    // Comes before the loader, because that handles nested JSON by recursion, and an overflowing
    // stack cannot be caught like an exception.
    if (NestsTooDeeply(JsonOf(path, AsText(*content)))) {
        return Fail("Reading the model {}: its JSON nests too deeply", path.string());
    }

    // The library joins this folder with the names in the file, and Resolve compares it as text,
    // so both get the same string. It must live until loading ends, as the callbacks hold its
    // address.
    ModelFolder folder{std::filesystem::absolute(path).parent_path().lexically_normal().string()};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepEncoded, nullptr);
    loader.SetFsCallbacks({.FileExists = ModelFileExists,
                           .ExpandFilePath = Unexpanded,
                           .ReadWholeFile = ReadModelFile,
                           .WriteWholeFile = WriteNoModelFile,
                           .user_data = &folder});
    tinygltf::Model source;
    std::string error;
    std::string warning;
    try {
        const auto* bytes = content->data();
        const auto size = static_cast<unsigned int>(content->size());
        // The same test as in JsonOf, so that the depth was checked on the JSON that is parsed
        // here.
        const bool loaded = path.extension() == ".glb"
                                ? loader.LoadBinaryFromMemory(&source, &error, &warning, bytes, size, folder.folder)
                                : loader.LoadASCIIFromString(&source, &error, &warning,
                                                             reinterpret_cast<const char*>(bytes), size, folder.folder);
        if (loaded) return Converter(source).Convert(path.stem());
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    return Fail("Reading the model {}: {}", path.string(), error);
}

}  // namespace orvale
