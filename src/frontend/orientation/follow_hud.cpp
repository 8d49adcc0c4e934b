/*
 * Moves its node towards a target in each late step, by a share of the remaining distance and of
 * the remaining turn. Until a target is found or set, the node stays where it is.
 */
#include "frontend/orientation/follow_hud.h"

#include <algorithm>

#include "frontend/rig/rig_names.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr float kCatchUpFactor = 4;

// A quaternion and its negative are the same rotation, so the sign is flipped where the plain
// blend would go the long way round. Normalizing is needed because blending shortens the result,
// and LockedRotation's zeroed components do so too.
Quat BlendShortestWay(Quat from, Quat to, float share) {
    return glm::normalize(from * (1 - share) + (glm::dot(from, to) < 0 ? -to : to) * share);
}

}  // namespace

void FollowHUD::SetTargetCamera() {
    Log::Debug("SetTargetCamera : 処理開始");
    if (!target) target = Scenes().Find(RigNames::kHead);
    if (!target && Camera::Main()) SetTargetCamera(*Camera::Main());
}

void FollowHUD::ImmediateSync(const Node& targetTransform) {
    GetNode().SetPosition(targetTransform.Position());
    GetNode().SetRotation(targetTransform.Rotation());
}

void FollowHUD::OnStart() {
    if (!target) target = Scenes().Find(RigNames::kHead);
    if (target) return;
    const Node* named = Scenes().Find("Camera");
    if (Camera* camera = named ? named->Get<Camera>() : Camera::Main()) SetTargetCamera(*camera);
}

void FollowHUD::OnLateStep() {
    if (!target) return;
    Node& node = GetNode();
    const float move = isImmediateMove ? 1 : std::clamp(followMoveSpeed, 0.f, 1.f);
    node.SetPosition(glm::mix(node.Position(), target->Position(), move));

    // w is the cosine of half the angle, so the default threshold of 0.9 means about 52 degrees;
    // beyond that the default share rises from 0.02 to 0.08.
    const Quat rotDif = target->Rotation() * glm::inverse(node.Rotation());
    const float turn = followRotateSpeed * (rotDif.w < rotateSpeedThreshold ? kCatchUpFactor : 1);
    node.SetRotation(BlendShortestWay(node.Rotation(), LockedRotation(), std::clamp(turn, 0.f, 1.f)));
}

Quat FollowHUD::LockedRotation() const {
    const Quat rot = target->Rotation();
    return {rot.w, isLockX ? 0 : rot.x, isLockY ? 0 : rot.y, isLockZ ? 0 : rot.z};
}

}  // namespace orvale
