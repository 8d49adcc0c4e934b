#pragma once

#include "runtime/graphics/sprite.h"
#include "runtime/ui/graphic.h"

namespace orvale {

// A sprite, or a plain rectangle when it has none.
class Image : public Graphic {
public:
    enum class Fill {
        Simple,
        Sliced,  // the border keeps its size and the middle stretches
        Tiled,   // the border keeps its size and the middle repeats
        Radial,  // `fillAmount` of a turn, clockwise from the top
    };

    explicit Image(SpritePtr sprite = nullptr, Fill fill = Fill::Simple) : sprite(std::move(sprite)), fill(fill) {}

    // Sizes the node to the sprite.
    void SetNativeSize();

    SpritePtr sprite;
    Fill fill;
    float fillAmount = 1;
    // The size of one of the sprite's pixels.
    float unitsPerPixel = 1;
    // A simple image fits inside its rectangle in place of filling it.
    bool keepAspect = false;

protected:
    void OnPaint(Painter& painter) override;
};

// A texture as it is: a movie, a camera's picture.
class RawImage : public Graphic {
public:
    explicit RawImage(TexturePtr texture = nullptr) : texture(std::move(texture)) {}

    TexturePtr texture;
    Rect uv{{0, 0}, {1, 1}};
    bool keepAspect = false;

protected:
    void OnPaint(Painter& painter) override;
};

}  // namespace orvale
