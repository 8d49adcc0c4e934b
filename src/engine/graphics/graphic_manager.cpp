/*
 * Builds the node tree that carries a scenario's picture, and gives access to its layers. Instance
 * makes the root when first needed, OnCreate hangs the layers under it, and ChangeEnabled and
 * Clear then treat them as one. The video layer is a bare node here; the neighbours functions fill
 * and clear it.
 */
#include "engine/graphics/graphic_manager.h"

#include "engine/neighbours.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/ui_metrics.h"

namespace orvale::inline BV::inline Tessaryn {
namespace {

Canvas& AddCanvasBeforeTheEyes(Node& root, std::string name, DrawLayer layer, float distance) {
    Node& node = root.AddChild(std::move(name));
    node.SetLocalPosition(kForward * distance);
    Canvas& canvas = node.Add<Canvas>(layer);
    // The same distance as the node's offset, so both must change together.
    canvas.planeDistance = distance;
    node.Add<CanvasHelper>();
    node.Add<FixedWorldCanvas>();
    return canvas;
}

Node& AddCanvasAroundTheHead(Node& root, std::string name) {
    Node& node = root.AddChild(std::move(name));
    node.Add<Canvas>(DrawLayer::WorldUi);
    node.Add<TraceToCenter>().positon = true;
    return node;
}

}  // namespace

GraphicManager& GraphicManager::Instance() {
    return InstanceOrCreate("GraphicManager");
}

void GraphicManager::OnCreate() {
    Node& root = GetNode();
    root.KeepAcrossScenes();
    earth = root.AddChild("Earth").Add<Tessaryn::Earth>();
    video = root.AddChild("Video");
    // Made before the world UI, which is given this canvas.
    Canvas& fixedCanvas = AddCanvasBeforeTheEyes(root, "FixedUI", DrawLayer::FixedUi, UIMetrics::kPlaneDistance);
    fixed = fixedCanvas.GetNode().Add<FixedUI>();
    world = AddCanvasAroundTheHead(root, "WorldUI").Add<WorldUI>(fixedCanvas);
    fade = AddCanvasBeforeTheEyes(root, UIMetrics::kCurtainName, DrawLayer::Curtain, UIMetrics::kCurtainDistance)
               .GetNode()
               .Add<Tessaryn::Fade>();
    neighbours::BuildVideoLayer(*video);
}

void GraphicManager::ChangeEnabled(bool change) {
    // Goes through Instance, so even switching off makes the root if there is none yet.
    const GraphicManager& root = Instance();
    // The layers are switched one by one, and the root itself stays as it is.
    for (Node* layer : {&root.earth->GetNode(), root.video.Get(), &root.fade->GetNode(), &root.fixed->GetNode(),
                        &root.world->GetNode()})
        layer->SetActive(change);
}

void GraphicManager::Clear() {
    earth->Clear();
    fixed->Clear();
    world->Clear();
    fade->Clear();
    neighbours::ClearVideo();
}

}  // namespace orvale::inline BV::inline Tessaryn
