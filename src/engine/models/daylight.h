#pragma once

#include "runtime/graphics/lighting.h"

namespace orvale::inline BV::inline Tessaryn {

// Lights a scene's models from above the viewer's left shoulder, while no other light is the sun.
class Daylight : public Component {
private:
    void OnCreate() override {
        GetNode().SetEuler({40, 25, 0});
        light = GetNode().Add<Light>();
        light->intensity = 0.7f;
    }
    void OnLateStep() override { light->SetEnabled(!State<Sky>().sun); }

    Ref<Light> light;
};

}  // namespace orvale::inline BV::inline Tessaryn
