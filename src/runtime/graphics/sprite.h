#pragma once

#include <memory>
#include <string>

#include "runtime/core/geometry.h"
#include "runtime/graphics/texture.h"

namespace orvale {

// A piece of a texture for the UI, shared by ownership.
struct Sprite {
    std::string name;
    TexturePtr texture;
    // In pixels from the texture's top left.
    Rect region;
    // The frame that keeps its size when the sprite is sliced or tiled, in pixels.
    Insets border;
    Vec2 pivot{0.5f};
};

using SpritePtr = std::shared_ptr<const Sprite>;

// All of the texture, under the texture's name.
inline SpritePtr MakeSprite(TexturePtr texture, Insets border = {}) {
    const Rect whole{{0, 0}, Vec2(texture->Width(), texture->Height())};
    return std::make_shared<Sprite>(Sprite{texture->name, texture, whole, border});
}

}  // namespace orvale
