#pragma once

#include "runtime/graphics/line_renderer.h"

namespace orvale {

// Draws where the eyes look, with the line renderer of its node, in a headset that tracks them.
class RayVisualizer : public Component {
protected:
    void OnStart() override;
    void OnStep() override;

private:
    Ref<LineRenderer> line;
};

}  // namespace orvale
