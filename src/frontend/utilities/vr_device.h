#pragma once

#include <functional>
#include <string>

#include "frontend/tablet/touch_input.h"
#include "runtime/scene/singleton.h"

// The older way into goggles: a scene that carries a VRDeviceController is shown in stereo, by device name.
namespace orvale {

class VRDeviceController : public Singleton<VRDeviceController> {
public:
    static constexpr std::string_view VR_DEVICE_NAME = "cardboard";
    static constexpr float FOV = 60;

    // Logs when there is none.
    static VRDeviceController* Instance();
    static const std::string& GetLoadedDeviceName();
    static bool GetVREnabled();
    void SetVREnabled(bool enabled);
    // Gives every camera the field of view and a VRDeviceHead.
    static void AddVRHead();

    bool vrModeEnabled = true;
    // Called with the mode, once the device has been loaded.
    std::function<void(bool)> onVRReady;

protected:
    void OnStart() override;

private:
    Routine LoadDevice();
};

// Ends the stereo at the next change of scene, unless the new scene has a controller too.
class VRDeviceDetector : public Component {
protected:
    void OnCreate() override;
};

// Turns its node with the goggles while the gyro mode is on.
class VRDeviceHead : public Component {
protected:
    void OnStart() override { touchInput = Scenes().Find<TouchInput>(); }
    void OnStep() override;

private:
    Ref<TouchInput> touchInput;
};

}  // namespace orvale
