/*
 * Keeps one plane of an image in a GL texture. The constructor fixes the storage and, per axis, a
 * whole-number reduction that brings the plane within the largest side; Upload then copies a range
 * of rows into level 0, by way of ReducedRows where GL cannot read them directly. UpdateMipmaps
 * comes last, because the smaller levels derive from level 0.
 */
#include "platform/graphics/plane_texture.h"

#include <algorithm>
#include <bit>

namespace orvale {
namespace {

// By the number of channels, less one.
constexpr GLenum kStorageFormats[] = {GL_R8, GL_RG8, GL_RGB8, GL_RGBA8};
constexpr GLenum kTransferFormats[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};

// Each sample is the mean of the first and the last of the block that it stands for.
Bytes ReducedRows(const PlaneView& plane, PixelSize reduction, int width, int from, int to) {
    Bytes reduced(static_cast<std::size_t>(width) * (to - from) * plane.channels);
    std::uint8_t* out = reduced.data();
    const auto at = [&](int x, int y) {
        return plane.data + std::min(y, plane.size.y - 1) * plane.stride +
               std::min(x, plane.size.x - 1) * plane.channels;
    };
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* first = at(x * reduction.x, y * reduction.y);
            // With a reduction of 2 and a plane 7 wide, x = 3 takes samples 6 and 7, and 7 is
            // clamped to 6. With a reduction of 1 both are the same sample, which makes this a
            // plain repacking.
            const std::uint8_t* last = at((x + 1) * reduction.x - 1, (y + 1) * reduction.y - 1);
            for (int channel = 0; channel < plane.channels; ++channel) *out++ = (first[channel] + last[channel]) / 2;
        }
    }
    return reduced;
}

}  // namespace

PlaneTexture::PlaneTexture(const GlBinPtr& bin, GLenum target, const PlaneView& shape, Mipmaps mipmaps, int largestSide)
    : texture(bin, GlKind::Texture),
      target(target),
      sourceSize(shape.size),
      channels(shape.channels),
      reduction((shape.size + largestSide - 1) / largestSide),
      mipmaps(mipmaps) {
    const PixelSize size = HeldSize();
    const bool mipmapped = mipmaps == Mipmaps::Full;
    // A longer side of 1024 gives 11 levels, down to a single pixel.
    const int levels = mipmapped ? std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))) : 1;
    Bind();
    glTexStorage2D(target, levels, kStorageFormats[channels - 1], size.x, size.y);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
}

void PlaneTexture::Upload(const PlaneView& plane, int from, int to, int face) const {
    const GLenum image = target == GL_TEXTURE_2D ? target : GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
    const int width = HeldSize().x;
    // Rounds outwards, so that a block cut by the range is made anew: with a reduction of 2, rows
    // 3 up to 5 fill held rows 1 and 2 from source rows 2 to 5. The neighbouring rows must
    // therefore be readable too.
    const int first = from / reduction.y;
    const int end = (to + reduction.y - 1) / reduction.y;
    // GL takes the row length in pixels, so a stride that is no multiple of the channels needs
    // repacking.
    const bool asItIs = reduction == PixelSize(1) && plane.stride % channels == 0;
    const Bytes reduced = asItIs ? Bytes() : ReducedRows(plane, reduction, width, first, end);
    Bind();
    // The default of 4 would expect padding after rows such as 5 pixels of 3 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, asItIs ? static_cast<GLint>(plane.stride / channels) : 0);
    glTexSubImage2D(image, 0, 0, first, width, end - first, kTransferFormats[channels - 1], GL_UNSIGNED_BYTE,
                    asItIs ? plane.data + first * plane.stride : reduced.data());
}

void PlaneTexture::UpdateMipmaps() const {
    if (mipmaps == Mipmaps::None) return;
    Bind();
    glGenerateMipmap(target);
}

}  // namespace orvale
