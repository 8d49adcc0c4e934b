/*
 * Holds a world panel's items in a container pushed out along the panel's z axis, so that turning
 * the panel swings them round its origin.
 */
#include "engine/ui/world_ui.h"

namespace orvale::inline BV::inline Tessaryn {

void WorldUIPanel::OnCreate() {
    container = GetNode().AddChild("Container").Add<ScaleSynchronizer>();
}

void WorldUIPanel::SetFixedCanvas(Canvas& canvas) {
    fixedCanvas = canvas;
    SetDistance(canvas.planeDistance);
    container->target = canvas.GetNode();
}

void WorldUIPanel::AddDistance(float z) {
    // Needs SetFixedCanvas first, or the base distance is 0. The sum replaces the old distance:
    // 3.5 and a `z` of 1 give 4.5, however often it is called.
    SetDistance((fixedCanvas ? fixedCanvas->planeDistance : 0) + z);
}

void WorldUI::OnCreatePanel(UIPanel& panel, const std::string&, float x, float y, float z) {
    auto& worldPanel = static_cast<WorldUIPanel&>(panel);
    worldPanel.SetFixedCanvas(*fixedCanvas);
    worldPanel.SetAngles(x, y);
    worldPanel.AddDistance(z);
}

}  // namespace orvale::inline BV::inline Tessaryn
