#pragma once

#include "runtime/graphics/color.h"
#include "runtime/graphics/texture.h"
#include "runtime/scene/shown_set.h"

namespace orvale {

// Lights the lit materials. A directional light shines along its node's forward axis.
class Light : public ShownSet<Light> {
public:
    enum class Kind { Directional, Point };

    Kind kind = Kind::Directional;
    Color color = kWhite;
    float intensity = 1;
    // Where a point light has faded to nothing.
    float range = 10;
};

// What surrounds the scene, reached as State<Sky>().
struct Sky {
    // A cube drawn behind everything; without one the camera's background shows.
    TexturePtr box;
    Color ambient{0.45f, 0.45f, 0.45f};
    float ambientIntensity = 1;
    // A cube that smooth lit materials mirror.
    TexturePtr reflection;
    float reflectionIntensity = 1;
    // The main light. It shines however many others there are.
    Ref<Light> sun;
};

}  // namespace orvale
