#include "sharing/capture/render_camera_caputer.h"

#include "platform/graphics/renderer.h"
#include "runtime/input/input.h"
#include "runtime/scene/world.h"

namespace orvale {

Viewpoint CopyCamera::View() const {
    Vec2 display = glm::max(State<Input>().screenSize, 1.f);
    if (srcCamera->sideBySide) display.x /= 2;
    return srcCamera->View(display.x / display.y);
}

RenderCameraCaputer& RenderCameraCaputer::CreateCapture(Camera& source) {
    Node& node = source.GetNode().AddChild("dstCamera");
    node.Add<CopyCamera>(source);
    return node.Add<RenderCameraCaputer>();
}

void RenderCameraCaputer::UpdateBlock() {
    if (readBack || !size || !Source()) return;
    readBack = Service<Renderer>().Capture(GetNode().Get<CopyCamera>()->View(), *size);
}

void RenderCameraCaputer::OnStep() {
    if (!readBack || !readBack->Done()) return;
    texture->Set(std::move(readBack->Value()));
    readBack.reset();
    OnCaptured.Raise();
}

}  // namespace orvale
