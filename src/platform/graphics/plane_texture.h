#pragma once

#include <cstdint>

#include "platform/graphics/gl_object.h"
#include "platform/graphics/surface.h"
#include "runtime/graphics/bitmap.h"

namespace orvale {

// Rows of samples in memory.
struct PlaneView {
    const std::uint8_t* data;
    PixelSize size;
    int channels;
    std::size_t stride;

    static PlaneView Of(const Bitmap& bitmap) {
        return {bitmap.pixels.data(), {bitmap.width, bitmap.height}, bitmap.Channels(), bitmap.Stride()};
    }
};

enum class Mipmaps { None, Full };

// The GL texture for planes of one shape. One that is larger than the device allows is held at a fraction of its size.
class PlaneTexture {
public:
    PlaneTexture() = default;
    // `target` is GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP. The texture is left bound.
    PlaneTexture(const GlBinPtr& bin, GLenum target, const PlaneView& shape, Mipmaps mipmaps, int largestSide);

    bool Fits(const PlaneView& plane, Mipmaps wanted) const {
        return plane.size == sourceSize && plane.channels == channels && wanted == mipmaps;
    }
    // Copies the rows from `from` up to `to` of the plane; `face` counts a cube's faces.
    void Upload(const PlaneView& plane, int from, int to, int face = 0) const;
    // After the last upload of a picture.
    void UpdateMipmaps() const;

    void Bind() const { glBindTexture(target, texture.Name()); }
    explicit operator bool() const { return static_cast<bool>(texture); }
    int Channels() const { return channels; }

private:
    PixelSize HeldSize() const { return (sourceSize + reduction - 1) / reduction; }

    GlObject texture;
    GLenum target = GL_TEXTURE_2D;
    PixelSize sourceSize{0};
    int channels = 0;
    PixelSize reduction{1};
    Mipmaps mipmaps = Mipmaps::None;
};

}  // namespace orvale
