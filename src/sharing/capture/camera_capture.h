#pragma once

#include "runtime/graphics/texture.h"
#include "runtime/scene/component.h"

namespace orvale {

// Keeps a copy of what the display shows, a frame or two behind it.
class CameraCapture : public Component {
public:
    const TexturePtr& GetTexture() const { return screenCapture; }

private:
    void OnShown() override { capturing = StartRoutine(CaptureEveryFrame()); }
    void OnHidden(HideReason) override { capturing.Stop(); }
    Routine CaptureEveryFrame();

    TexturePtr screenCapture = std::make_shared<Texture>();
    Routine capturing;
};

}  // namespace orvale
