#pragma once

#include "runtime/core/geometry.h"

namespace orvale {

using PixelSize = glm::ivec2;

// Where a picture is drawn: a rectangle of a GL framebuffer that has a depth buffer.
struct Surface {
    // Windows and headsets show the first row at the bottom; textures and bitmaps have it at the top.
    enum class FirstRow { Bottom, Top };

    unsigned framebuffer = 0;
    PixelSize size{0};
    glm::ivec2 origin{0};
    FirstRow firstRow = FirstRow::Bottom;

    float Aspect() const { return static_cast<float>(size.x) / size.y; }
};

}  // namespace orvale
