/*
 * Builds a tree of nodes from a tree of parts by recursion, one child node for each child part.
 */
#include "platform/model/model_data.h"

#include "runtime/graphics/mesh_renderer.h"

namespace orvale {

void ModelData::BuildOn(Node& node) const {
    // The node's own placement is overwritten, so an instance is placed afterwards or by a parent.
    node.SetLocalPosition(pose.position);
    node.SetLocalRotation(pose.rotation);
    node.SetLocalScale(scale);
    for (const Surface& surface : surfaces) node.Add<MeshRenderer>(surface.mesh, surface.material);
    if (lamp) {
        Light& light = node.Add<Light>();
        light.kind = lamp->kind;
        light.color = lamp->color;
        light.intensity = lamp->intensity;
        light.range = lamp->range;
    }
    for (const ModelData& child : children) child.BuildOn(node.AddChild(child.name));
}

}  // namespace orvale
