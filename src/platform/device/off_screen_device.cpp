#include "platform/device/off_screen_device.h"

namespace orvale {

Result<std::unique_ptr<OffScreenDevice>> OffScreenDevice::Open() {
    Result<std::unique_ptr<EglContext>> context = EglContext::Create();
    if (!context) return context.Failure();
    return std::make_unique<OffScreenDevice>(std::move(*context));
}

void OffScreenDevice::Poll(World&, Input& input) {
    input.screenSize = kSize;
    input.gyroscope = attitude;
    for (const auto& change : std::exchange(changes, {})) change(input);
}

void OffScreenDevice::Present(Renderer& renderer) {
    if (rasteriseEveryFrame) renderer.DrawDisplayUnseen(kSize);
}

}  // namespace orvale
