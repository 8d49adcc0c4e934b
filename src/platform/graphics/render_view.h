#pragma once

#include "platform/graphics/surface.h"
#include "runtime/graphics/camera.h"
#include "runtime/graphics/draw_layer.h"

namespace orvale {

// What every draw of one picture has in common.
struct RenderView {
    Viewpoint viewpoint;
    Surface surface;
    // The texture that is being drawn into, if any; it cannot show in its own picture.
    const Texture* target = nullptr;

    // Only models end at the far distance: a sphere of any radius shows.
    Mat4 WorldToClip(DrawLayer layer) const;
    // -1 where the picture is stored upside down.
    float UpSign() const { return surface.firstRow == Surface::FirstRow::Top ? -1 : 1; }
    bool DrawsInto(const Texture* texture) const { return texture && texture == target; }
};

}  // namespace orvale
