#pragma once

#include "runtime/graphics/bitmap.h"

namespace orvale {

// Turns an antialiased one-channel picture of a shape, with even sides, into a distance field of half its size. The
// field runs from 0.5 on the outline to 0 at `spread` of its own pixels outside.
Bitmap HalfSizeDistanceField(const Bitmap& coverage, float spread);

}  // namespace orvale
