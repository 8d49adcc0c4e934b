#include "engine/models/model_transform_update.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

// Writing back what was read would let rounding errors add up from frame to frame.
bool IsAbsent(const Model::XYZ& triple) {
    return !triple.x.exist && !triple.y.exist && !triple.z.exist;
}

}  // namespace

void ApplyPosition(Node& node, const Model::XYZ& position, Frame frame) {
    if (IsAbsent(position)) return;
    frame == Frame::Parent ? node.SetLocalPosition(position.Get(node.LocalPosition()))
                           : node.SetPosition(position.Get(node.Position()));
}

void ApplyRotation(Node& node, const Model::XYZ& degrees, Frame frame) {
    if (IsAbsent(degrees)) return;
    frame == Frame::Parent ? node.SetLocalEuler(degrees.Get(node.LocalEuler()))
                           : node.SetEuler(degrees.Get(node.Euler()));
}

void ModelTransformUpdate::OnStep() {
    ApplyPosition(GetNode(), position.xyz, position.frame);
    ApplyRotation(GetNode(), rotation.xyz, rotation.frame);
    GetNode().SetLocalScale(scale.Get(GetNode().LocalScale()));
}

}  // namespace orvale::inline BV::inline Tessaryn
