#pragma once

#include "engine/ui/xyz.h"
#include "runtime/scene/node.h"

namespace orvale::inline BV::inline Tessaryn {

enum class Frame { World, Parent };

// Each replaces the axes that are given, and keeps the others.
void ApplyPosition(Node& node, const Model::XYZ& position, Frame frame);
void ApplyRotation(Node& node, const Model::XYZ& degrees, Frame frame);

// A triple and the frame that it is given in.
struct FramedXYZ {
    Model::XYZ xyz;
    Frame frame = Frame::World;
};

// Applies its triples to its node in every frame, so that the node follows the plot's parameters.
class ModelTransformUpdate : public Component {
public:
    FramedXYZ position;
    FramedXYZ rotation;
    Model::XYZ scale;

private:
    void OnStep() override;
};

}  // namespace orvale::inline BV::inline Tessaryn
