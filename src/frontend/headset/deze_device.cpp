/*
 * Copies the tracked head pose, or the aim pose of one controller, to the node's local position
 * and rotation in each step. While the headset reports no pose, the default pose stands in.
 */
#include "frontend/headset/deze_device.h"

#include "runtime/graphics/camera.h"
#include "runtime/input/input.h"

namespace orvale {

void DezeDevice::OnCreate() {
    if (deviceType == DeviceType::HMD) {
        GetNode().Add<Camera>();
        for (const char* eye : {"LeftEye", "RightEye", "BothEye"}) GetNode().AddChild(eye);
    }
    // Gives the node its pose at once instead of at the first step.
    Follow();
}

void DezeDevice::OnStep() {
    Follow();
}

void DezeDevice::Follow() {
    Input& input = State<Input>();
    const Pose pose = deviceType == DeviceType::HMD
                          ? input.head.value_or(Pose{})
                          : input.Controller(deviceType == DeviceType::LeftController ? Hand::Left : Hand::Right).aim;
    GetNode().SetLocalPosition(pose.position);
    GetNode().SetLocalRotation(pose.rotation);
}

}  // namespace orvale
