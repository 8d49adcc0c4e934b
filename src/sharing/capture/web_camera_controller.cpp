#include "sharing/capture/web_camera_controller.h"

#include "runtime/scene/world.h"

namespace orvale {

void WebCameraController::ChangeCamera() {
    if (webCamDevice.empty()) return;
    selectCamera = (selectCamera + 1) % webCamDevice.size();
    Show(webCamDevice[selectCamera]);
}

void WebCameraController::OnStart() {
    Show({});
    ListCameras(Service<MediaThread>(), *this,
                [this](std::vector<CameraDevice> devices) { webCamDevice = std::move(devices); });
}

void WebCameraController::Show(CameraDevice device) {
    // The next camera may be the same device, which has to be released first.
    webCamTexture.reset();
    webCamTexture = std::make_unique<DeviceCamera>(Service<MediaThread>(), std::move(device));
    rawImage->texture = webCamTexture->Picture();
}

}  // namespace orvale
