#pragma once

#include "runtime/graphics/mesh_renderer.h"

namespace orvale {

// Draws a straight line over everything else, such as a pointer's ray.
class LineRenderer : public Component {
public:
    explicit LineRenderer(Color color) : color(color) {}

    // In the world. Nothing is drawn before the first call.
    void SetPoints(Vec3 from, Vec3 to);

    // Metres, from the next SetPoints on.
    float width = 0.003f;

protected:
    void OnCreate() override;

private:
    Color color;
    Ref<Node> shaft;
};

}  // namespace orvale
