#pragma once

#include "engine/ui/ui_controller.h"

namespace orvale::inline BV::inline Tessaryn {

// A panel that lies in its canvas's plane.
class FixedUIPanel : public UIPanel {
public:
    static UIPanel& Build(Node& parent) { return parent.AddChild("FixedUIPanel").Add<FixedUIPanel>(); }

    Vec3 GetPosition() const override { return Container().LocalPosition(); }
    void SetPosition(Vec3 value) override { Container().SetLocalPosition(value); }
    Vec3 GetRotation() const override { return Container().LocalEuler(); }
    void SetRotation(Vec3 value) override { Container().SetLocalEuler(value); }
};

// Places panels by x and y on the canvas of its node.
class FixedUI : public UIController {
public:
    FixedUI() : UIController(FixedUIPanel::Build) {}

protected:
    void OnCreatePanel(UIPanel& panel, const std::string&, float x, float y, float) override {
        panel.SetPosition({x, y, 0});
    }
};

}  // namespace orvale::inline BV::inline Tessaryn
