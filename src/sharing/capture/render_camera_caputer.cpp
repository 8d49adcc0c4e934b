/*
 * Copies a camera's view into a texture: UpdateBlock asks for a picture, and OnStep stores it once
 * it is ready.
 */
#include "sharing/capture/render_camera_caputer.h"

#include "platform/graphics/renderer.h"
#include "runtime/scene/world.h"

namespace orvale {

Viewpoint CopyCamera::View(PixelSize picture) const {
    return srcCamera->View(static_cast<float>(picture.x) / static_cast<float>(picture.y));
}

RenderCameraCaputer& RenderCameraCaputer::CreateCapture(Camera& source) {
    Node& node = source.GetNode().AddChild("dstCamera");
    node.Add<CopyCamera>(source);
    return node.Add<RenderCameraCaputer>();
}

void RenderCameraCaputer::UpdateBlock() {
    // One picture at a time: a request during a pending one is dropped.
    if (readBack || !size || !Source()) return;
    readBack = Service<Renderer>().Capture(GetNode().Get<CopyCamera>()->View(*size), *size);
}

void RenderCameraCaputer::OnStep() {
    if (!readBack || !readBack->Done()) return;
    texture->Set(std::move(readBack->Value()));
    // Cleared before the event, so a listener can ask for the next picture at once.
    readBack.reset();
    OnCaptured.Raise();
}

}  // namespace orvale
