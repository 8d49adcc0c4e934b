/*
 * Builds skies as spheres seen from inside and orders them by sort order: the plain backdrop at
 * -2, the themable one at -1.
 */
#include "app/scenes/backdrop.h"

#include "content/theme/changers.h"
#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/shapes.h"

namespace orvale {

namespace {

Node& AddSky(std::string name, TexturePtr texture, int sortOrder) {
    constexpr float kRadius = 100;
    Node& node = Node::Create(std::move(name));
    node.SetLocalScale(Vec3(kRadius));
    const auto material = std::make_shared<Material>(Material{.texture = std::move(texture)});
    node.Add<MeshRenderer>(InsideOutSphere(), material, DrawLayer::Sphere).sortOrder = sortOrder;
    return node;
}

}  // namespace

// Both lie behind any other sphere.
Node& AddBackdrop() {
    return AddSky("Backdrop", BackdropTexture(), -2);
}

Node& AddThemableSky(const std::string& name) {
    // A texture of its own, so that the name set below does not rename the one from
    // BackdropTexture(); it begins with the same content.
    const auto texture = std::make_shared<Texture>(BackdropTexture()->GetContent());
    texture->name = name;
    Node& sky = AddSky(name, texture, -1);
    sky.Add<MaterialChanger>();
    return sky;
}

}  // namespace orvale
