#pragma once

#include "runtime/graphics/camera.h"

namespace orvale {

// Makes its node trail the head, or another target. The speeds are shares of the remaining way in each frame.
class FollowHUD : public Component {
public:
    // Takes the head, or else the main camera, unless there is a target already.
    void SetTargetCamera();
    void SetTargetCamera(Camera& cam) { target = cam.GetNode(); }
    void ImmediateSync(const Node& targetTransform);

    Ref<Node> target;
    float followMoveSpeed = 0.1f;
    float followRotateSpeed = 0.02f;
    // It turns four times as fast while the w of the rotation still to go is below this.
    float rotateSpeedThreshold = 0.9f;
    bool isImmediateMove = false;
    // Each drops that component of the target's quaternion.
    bool isLockX = false;
    bool isLockY = false;
    bool isLockZ = false;

protected:
    void OnStart() override;
    void OnLateStep() override;

private:
    Quat LockedRotation() const;
};

}  // namespace orvale
