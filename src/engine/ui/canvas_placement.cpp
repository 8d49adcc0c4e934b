#include "engine/ui/canvas_placement.h"

#include "engine/scenes/scene_frame.h"
#include "engine/ui/ui_metrics.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

Camera* ViewerCamera() {
    if (Camera* main = Camera::Main()) return main;
    const CanvasCamera* marked = Scenes().Find<CanvasCamera>();
    return marked ? marked->Camera() : nullptr;
}

void CanvasHelper::OnCreate() {
    canvas = GetNode().Get<Canvas>();
    FindCamera();
}

void CanvasHelper::FindCamera() {
    // A camera that is switched off, with a rig that is no longer in use, would leave the canvas behind.
    if (canvas->camera && canvas->camera->Shown()) return;
    const CanvasCamera* marked = Scenes().Find<CanvasCamera>();
    canvas->camera = marked && marked->Camera() ? marked->Camera() : Camera::Main();
}

void FixedWorldCanvas::OnLateStep() {
    if (!canvas->camera) return;
    Node& node = GetNode();
    if (Scenes().ActiveName() == PlayScene::SceneName) {
        const bool curtain = node.Name() == UIMetrics::kCurtainName;
        canvas->planeDistance = curtain ? UIMetrics::kCurtainDistance : UIMetrics::kPlaneDistance;
    }

    const Node& eye = canvas->camera->GetNode();
    node.SetPosition(eye.ForwardRay().At(canvas->planeDistance));
    node.SetRotation(holizontally ? FromEuler(eye.Euler() * Vec3(1, 1, 0)) : eye.Rotation());
}

}  // namespace orvale::inline BV::inline Tessaryn
