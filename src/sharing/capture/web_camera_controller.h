#pragma once

#include <memory>
#include <vector>

#include "platform/call/device_camera.h"
#include "runtime/ui/image.h"

namespace orvale {

// Shows one of the device's cameras on an image, at first the default one.
class WebCameraController : public Component {
public:
    explicit WebCameraController(RawImage& rawImage) : rawImage(rawImage) {}

    // To the next camera, and to the first after the last.
    void ChangeCamera();

    // Filled shortly after the start.
    std::vector<CameraDevice> webCamDevice;
    std::size_t selectCamera = 0;

private:
    void OnStart() override;
    void Show(CameraDevice device);

    Ref<RawImage> rawImage;
    std::unique_ptr<DeviceCamera> webCamTexture;
};

}  // namespace orvale
