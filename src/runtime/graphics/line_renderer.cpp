/*
 * Builds a hidden shaft with two quads once, then places and stretches that shaft between the end
 * points on each SetPoints.
 */
#include "runtime/graphics/line_renderer.h"

namespace orvale {

// Two ribbons that cross, so that it shows from every side.
void LineRenderer::OnCreate() {
    shaft = GetNode().AddChild("Line");
    shaft->SetActive(false);
    const auto material = std::make_shared<Material>(Material{.sides = Material::Sides::Both, .color = color});
    // The turns move the quad's xy plane to xz and yz. Both contain z, the axis along which
    // SetPoints stretches the shaft.
    for (const Vec3 turn : {Vec3(90, 0, 0), Vec3(0, 90, 0)}) {
        Node& ribbon = shaft->AddChild("Ribbon");
        ribbon.SetLocalEuler(turn);
        ribbon.Add<MeshRenderer>(UnitQuad(), material, DrawLayer::Pointer);
    }
}

void LineRenderer::SetPoints(Vec3 from, Vec3 to) {
    shaft->SetActive(true);
    shaft->SetPosition((from + to) / 2.f);
    shaft->SetRotation(LookRotation(to - from));
    // The quads are one unit long, so the z scale is the line's length.
    shaft->SetLocalScale({width, width, glm::distance(from, to)});
}

}  // namespace orvale
