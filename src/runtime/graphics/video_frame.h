#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "runtime/core/geometry.h"

namespace orvale {

// One decoded picture, in the decoder's own memory. The shader converts it.
struct VideoFrame {
    enum class Layout {
        Planar,      // Y, U and V, one byte a sample each
        SemiPlanar,  // Y, then U and V interleaved
    };

    struct Plane {
        const std::uint8_t* data = nullptr;  // top row first
        int width = 0;                       // in samples
        int height = 0;
        int stride = 0;  // in bytes
    };

    Layout layout = Layout::Planar;
    std::array<Plane, 3> planes;
    // rgb = toRgb * (yuv - offset), all from 0 to 1.
    glm::mat3 toRgb{1};
    Vec3 offset{0};
    // Keeps the planes' memory alive.
    std::shared_ptr<const void> storage;

    int Width() const { return planes[0].width; }
    int Height() const { return planes[0].height; }
};

}  // namespace orvale
