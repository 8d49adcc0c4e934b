/*
 * Puts a node back where it started, or turns it a little each frame.
 */
#include "frontend/utilities/node_motion.h"

namespace orvale {

void MoveCylinder::Reset() {
    GetNode().SetLocalPosition(startingPosition);
    GetNode().SetRotation(startingRotation);
}

void MoveCylinder::OnStart() {
    startingPosition = GetNode().LocalPosition();
    startingRotation = GetNode().Rotation();
}

void LoadingRatation::OnStep() {
    constexpr float kDegreesPerFrame = -4;
    // Ninety frames make a turn; normalising stops rounding errors from building up.
    GetNode().SetLocalRotation(glm::normalize(GetNode().LocalRotation() * FromEuler({0, 0, kDegreesPerFrame})));
}

}  // namespace orvale
