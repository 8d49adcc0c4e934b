#pragma once

#include <cstddef>

#include "runtime/core/bytes.h"

namespace orvale {

// The value is the number of bytes in a pixel.
enum class PixelFormat { R8 = 1, Rg8 = 2, Rgb8 = 3, Rgba8 = 4 };

// Pixels in memory: top row first, rows not padded.
struct Bitmap {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    Bytes pixels;

    static Bitmap Blank(int width, int height, PixelFormat format = PixelFormat::Rgba8) {
        return {width, height, format, Bytes(static_cast<std::size_t>(width) * height * static_cast<int>(format))};
    }

    int Channels() const { return static_cast<int>(format); }
    std::size_t Stride() const { return static_cast<std::size_t>(width) * Channels(); }
    std::uint8_t* At(int x, int y) { return &pixels[y * Stride() + static_cast<std::size_t>(x) * Channels()]; }
    const std::uint8_t* At(int x, int y) const { return const_cast<Bitmap*>(this)->At(x, y); }
};

}  // namespace orvale
