/*
 * Loads the goggles device by name, switches the viewer to stereo and lets the cameras follow the
 * head. The loaded name is kept outside the controller, so a later scene can tell that the device
 * is already in place. A detector that lives until the next change of scene undoes both if no
 * controller follows.
 */
#include "frontend/utilities/vr_device.h"

#include "frontend/rig/camera_mode.h"
#include "frontend/tablet/phone_viewer.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

constexpr const char* kNoDevice = "None";

struct LoadedDevice {
    std::string name = kNoDevice;
};

}  // namespace

VRDeviceController* VRDeviceController::Instance() {
    VRDeviceController* instance = Singleton::Instance();
    if (!instance) Log::Info("VRDeviceController is not found.");
    return instance;
}

const std::string& VRDeviceController::GetLoadedDeviceName() {
    return State<LoadedDevice>().name;
}

bool VRDeviceController::GetVREnabled() {
    return PhoneViewer::Get().Stereo();
}

void VRDeviceController::SetVREnabled(bool enabled) {
    vrModeEnabled = enabled;
    PhoneViewer::Get().SetStereo(enabled);
}

void VRDeviceController::AddVRHead() {
    for (Camera* camera : Camera::All()) {
        camera->fieldOfView = FOV;
        camera->GetNode().GetOrAdd<VRDeviceHead>();
    }
}

void VRDeviceController::OnStart() {
    World::Current().targetFrameRate = 60;
    Log::Debug("supportDevices : {}", kNoDevice);
    // Goggles are of no use without a gyroscope.
    if (!State<Input>().gyroscope) return Log::Error("Could not find \"Cardboard\" in Virtual Reality SDKs.");
    Log::Debug("supportDevices : {}", VR_DEVICE_NAME);

    Node::Create("VRDeviceDetector").Add<VRDeviceDetector>();
    // Already loaded by an earlier controller: the viewer's present mode overwrites vrModeEnabled,
    // and onVRReady is not called.
    if (GetLoadedDeviceName() == VR_DEVICE_NAME) {
        SetVREnabled(GetVREnabled());
        AddVRHead();
    } else {
        StartRoutine(LoadDevice());
    }
}

Routine VRDeviceController::LoadDevice() {
    State<LoadedDevice>().name = VR_DEVICE_NAME;
    co_await NextFrame();
    // vrModeEnabled is read after the wait, so a change made in the meantime still counts.
    SetVREnabled(vrModeEnabled);
    AddVRHead();
    if (onVRReady) onVRReady(vrModeEnabled);
}

void VRDeviceDetector::OnCreate() {
    GetNode().KeepAcrossScenes();
    Scenes().OnLoaded.Subscribe(*this, [this](const std::string&, LoadMode mode) {
        // Only a load in Single mode ends the detector's wait.
        if (mode != LoadMode::Single) return;
        Scenes().OnLoaded.Unsubscribe(*this);
        if (!Scenes().Find<VRDeviceController>()) {
            PhoneViewer::Get().SetStereo(false);
            State<LoadedDevice>().name = kNoDevice;
        }
        GetNode().Destroy();
    });
}

void VRDeviceHead::OnStep() {
    if (!CameraMode::GyroMode()) return;
    const Quat reference = touchInput ? touchInput->init : kNoRotation;
    // Measured from the last recentre: with init at 30 degrees of yaw and the goggles at 50, the
    // node turns to 20.
    GetNode().SetLocalRotation(glm::inverse(reference) * PhoneViewer::Get().CentreEye());
}

}  // namespace orvale
