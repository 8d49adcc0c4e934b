#pragma once

#include "platform/graphics/gl_object.h"
#include "platform/graphics/surface.h"

namespace orvale {

// A colour texture with a depth buffer, drawn top row first.
class Framebuffer {
public:
    Framebuffer(const GlBinPtr& bin, PixelSize size);

    Surface GetSurface() const { return {framebuffer.Name(), size, {0, 0}, Surface::FirstRow::Top}; }
    GLuint ColorTexture() const { return color.Name(); }
    PixelSize Size() const { return size; }

private:
    PixelSize size;
    GlObject color;
    GlObject depth;
    GlObject framebuffer;
};

}  // namespace orvale
