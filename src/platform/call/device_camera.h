#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/call/media_thread.h"
#include "runtime/core/object.h"
#include "runtime/graphics/texture.h"

namespace orvale {

struct CameraDevice {
    std::string name;
    std::string path;                // the device node; empty for the system's default camera
    std::string source = "v4l2src";  // the GStreamer element that reads it
};

// Calls back on the main loop, unless the owner is gone by then. Having no camera is normal.
void ListCameras(const MediaThread& thread, const Object& owner, std::function<void(std::vector<CameraDevice>)> done);

// Films for as long as it lives. Main loop only.
class DeviceCamera : public Object {
public:
    explicit DeviceCamera(const MediaThread& thread, CameraDevice device = {});
    ~DeviceCamera() override;

    // Always the latest frame; without content until the first, and for good when the device is missing.
    const TexturePtr& Picture() const { return picture; }

private:
    class Feed;

    TexturePtr picture = std::make_shared<Texture>();
    OnMediaThread<Feed> feed;
};

}  // namespace orvale
