/*
 * Builds image items by putting a UIImage on the node that UIObject::Build prepares.
 */
#include "engine/ui/ui_image.h"

namespace orvale::inline BV::inline Tessaryn {

UIImage& UIImage::Build(Node& parent, std::string name, SpritePtr sprite, orvale::Image::Fill fill) {
    UIImage& item = UIObject::Build<orvale::Image>(parent, std::move(name)).GetNode().Add<UIImage>();
    orvale::Image& image = item.Image();
    image.sprite = std::move(sprite);
    image.fill = fill;
    // Takes the size from the sprite, so the sprite must be set before.
    image.SetNativeSize();
    return item;
}

}  // namespace orvale::inline BV::inline Tessaryn
