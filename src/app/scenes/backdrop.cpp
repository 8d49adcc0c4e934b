#include "app/scenes/backdrop.h"

#include "runtime/graphics/mesh_renderer.h"
#include "runtime/ui/shapes.h"

namespace orvale {

Node& AddBackdrop() {
    constexpr float kRadius = 100;
    Node& node = Node::Create("Backdrop");
    node.SetLocalScale(Vec3(kRadius));
    const auto material = std::make_shared<Material>(Material{.texture = BackdropTexture()});
    // Behind any other sphere.
    node.Add<MeshRenderer>(InsideOutSphere(), material, DrawLayer::Sphere).sortOrder = -1;
    return node;
}

}  // namespace orvale
