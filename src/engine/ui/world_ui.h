#pragma once

#include "engine/ui/layout_helpers.h"
#include "engine/ui/ui_controller.h"
#include "runtime/ui/canvas.h"

namespace orvale::inline BV::inline Tessaryn {

// A panel that turns about the viewer, with its items at a distance ahead. Its position and its rotation are one
// thing: its Euler angles in the world.
class WorldUIPanel : public UIPanel {
public:
    static UIPanel& Build(Node& parent) { return parent.AddChild("WorldUIPanel").Add<WorldUIPanel>(); }

    Node& Container() const override { return container->GetNode(); }
    Vec3 GetPosition() const override { return GetRotation(); }
    void SetPosition(Vec3 value) override { SetRotation(value); }
    Vec3 GetRotation() const override { return GetNode().Euler(); }
    void SetRotation(Vec3 value) override { GetNode().SetEuler(value); }

    // The panel takes its distance and its scale from this canvas.
    void SetFixedCanvas(Canvas& canvas);
    void SetAngles(float pitch, float yaw) { SetRotation({pitch, yaw, 0}); }
    // Beyond the canvas's distance.
    void AddDistance(float z);
    void SetDistance(float distance) { Container().SetLocalPosition({0, 0, distance}); }

protected:
    void OnCreate() override;

private:
    Ref<ScaleSynchronizer> container;
    Ref<Canvas> fixedCanvas;
};

// Places panels around the viewer: x is the pitch, y the yaw and z an extra distance.
class WorldUI : public UIController {
public:
    explicit WorldUI(Canvas& fixedCanvas) : UIController(WorldUIPanel::Build), fixedCanvas(fixedCanvas) {}

protected:
    void OnCreatePanel(UIPanel& panel, const std::string& panelId, float x, float y, float z) override;

private:
    Ref<Canvas> fixedCanvas;
};

}  // namespace orvale::inline BV::inline Tessaryn
