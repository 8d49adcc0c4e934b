#pragma once

#include <memory>
#include <string>

#include "runtime/core/geometry.h"
#include "runtime/graphics/color.h"
#include "runtime/graphics/stereo_layout.h"
#include "runtime/graphics/texture.h"

namespace orvale {

// How a mesh is shaded. It is shared by ownership; copy it to make one's own.
struct Material {
    enum class Shading { Unlit, Lit };
    enum class Sides { Front, Both };

    std::string name;
    Shading shading = Shading::Unlit;
    Sides sides = Sides::Front;
    // Multiplies the texture. The mesh is blended by the resulting alpha.
    Color color = kWhite;
    // Any content but a cube; none is white.
    TexturePtr texture;
    Vec2 textureScale{1};
    Vec2 textureOffset{0};
    // Each eye sees its own half of the texture.
    StereoLayout stereo = StereoLayout::Mono;

    // For lit materials.
    Color emission = kBlack;
    float metallic = 0;
    float smoothness = 0.5f;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace orvale
