#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_image.h"

namespace orvale::inline BV::inline Tessaryn {

// What image items of one sprite are built from.
struct ImageTemplate : Object {
    ImageTemplate(SpritePtr sprite, Image::Fill fill);

    UIImage& Build(Node& parent) const { return UIImage::Build(parent, name, sprite, fill); }

    // The sprite's, in lower case.
    std::string name;
    SpritePtr sprite;
    Image::Fill fill;
};

// Holds a scenario's sprites by kind, and owns the image templates made from them.
class UIImageStorage : public Component {
public:
    using Sprites = std::vector<SpritePtr>;
    enum Kind { kSimple, kSliced, kTiled, kKindCount };

    // None for a number that is no kind.
    const Sprites* GetSprite(int kind) const;
    // Ignores a number that is no kind.
    void SetSprite(Sprites value, int kind);

    // Simple, then sliced, then tiled. Built on first use; after Clear or Initialize only SetImages builds them again.
    const std::vector<std::unique_ptr<ImageTemplate>>& Images();
    void SetImages();

    // Lets go of the templates and the sprites.
    void Clear();
    // Lets go of the templates alone.
    void Initialize();

private:
    std::array<Sprites, kKindCount> sprites;
    std::optional<std::vector<std::unique_ptr<ImageTemplate>>> images;
};

}  // namespace orvale::inline BV::inline Tessaryn
