#pragma once

#include "runtime/graphics/bitmap.h"

namespace orvale {

// Averages when it shrinks and interpolates when it enlarges. No size may be zero.
Bitmap Resize(const Bitmap& bitmap, int width, int height);

}  // namespace orvale
