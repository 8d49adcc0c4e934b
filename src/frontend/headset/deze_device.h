#pragma once

#include "runtime/scene/node.h"

namespace orvale {

// Gives its node the pose of the headset or of a controller. The headset's node gets the camera, from which the device
// draws each eye.
class DezeDevice : public Component {
public:
    enum class DeviceType { HMD, LeftController, RightController };

    explicit DezeDevice(DeviceType deviceType) : deviceType(deviceType) {}

    // Takes the device's pose now; for a node that is hidden, and so takes no steps.
    void Follow();

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    DeviceType deviceType;
};

}  // namespace orvale
