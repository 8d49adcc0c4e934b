#pragma once

#include <optional>

#include "platform/graphics/surface.h"
#include "runtime/core/event.h"
#include "runtime/core/request.h"
#include "runtime/graphics/camera.h"

namespace orvale {

// Sees what another camera shows on the display.
class CopyCamera : public Component {
public:
    explicit CopyCamera(Camera& source) : srcCamera(source) {}

    // As high as the source's view, and as wide as the picture's shape allows, so that nothing is distorted.
    Viewpoint View(PixelSize picture) const;

    Ref<Camera> srcCamera;
};

// Takes pictures through the CopyCamera of its node. Nothing is drawn between pictures, and no frame waits for one.
class RenderCameraCaputer : public Component {
public:
    // On a new node below the camera's, with which it goes.
    static RenderCameraCaputer& CreateCapture(Camera& source);

    void SetTextureSize(int width, int height) { size = {width, height}; }
    // Has this frame drawn and read back, unless a picture is still on its way. OnCaptured follows.
    void UpdateBlock();
    // The last picture; without content before the first.
    const TexturePtr& GetTexture() const { return texture; }
    const Camera* Source() const { return GetNode().Get<CopyCamera>()->srcCamera.Get(); }

    Event<> OnCaptured;

private:
    void OnStep() override;

    std::optional<PixelSize> size;
    std::optional<Request<Bitmap>> readBack;
    TexturePtr texture = std::make_shared<Texture>();
};

}  // namespace orvale
