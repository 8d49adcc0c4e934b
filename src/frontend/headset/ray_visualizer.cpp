#include "frontend/headset/ray_visualizer.h"

#include "runtime/input/input.h"

namespace orvale {

void RayVisualizer::OnStart() {
    line = GetNode().Get<LineRenderer>();
    if (line) line->width = 0.002f;
}

void RayVisualizer::OnStep() {
    // A line that began at the eyes would be seen end on.
    constexpr Vec3 kBelowTheEyes{0, -0.05f, 0.2f};
    constexpr float kLength = 20;
    const Input& input = State<Input>();
    if (!line || !input.head || !input.eyeGaze) return;
    line->SetPoints(input.head->position + input.head->rotation * kBelowTheEyes, input.eyeGaze->At(kLength));
}

}  // namespace orvale
