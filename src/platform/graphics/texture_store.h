#pragma once

#include <cstddef>

#include "platform/graphics/framebuffer.h"
#include "platform/graphics/shaders.h"
#include "runtime/graphics/texture.h"

namespace orvale {

// Keeps a copy of each texture on the device, brought up to date when it is drawn.
class TextureStore {
public:
    struct Bound {
        Program& program;
        // Whether every texel is known to be opaque.
        bool opaque;
    };

    TextureStore(GlBinPtr bin, Shaders& shaders);

    // How many bytes of large bitmaps may be uploaded until the next call. A texture whose new bitmap is not yet
    // complete shows its previous one, or black.
    void SetAllowance(std::size_t bytes) { allowance = bytes; }

    // Binds the texture and the program of that kind that can sample it. None is white.
    Bound Bind(ShaderKind kind, const Texture* texture);
    // False unless the texture holds a usable cube.
    bool BindCube(const Texture* texture);
    // None unless the texture's content is a target.
    const Framebuffer* TargetOf(const Texture& texture);

    int LargestSide() const { return largestSide; }

private:
    struct Copy;

    Copy& Updated(const Texture& texture);
    void Update(Copy& copy, const Texture& texture, const Bitmap& bitmap);
    void Update(Copy& copy, const VideoFrame& frame);
    void Update(Copy& copy, Texture::Target target);
    void Update(Copy& copy, const Texture::Cube& faces);

    GlBinPtr bin;
    Shaders& shaders;
    int largestSide = 0;
    std::size_t allowance = SIZE_MAX;
};

}  // namespace orvale
