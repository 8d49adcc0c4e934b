#pragma once

#include "engine/ui/ui_item.h"
#include "runtime/ui/image.h"

namespace orvale::inline BV::inline Tessaryn {

// An item that shows a sprite.
class UIImage : public UIItem {
public:
    // At the sprite's own size.
    static UIImage& Build(Node& parent, std::string name, SpritePtr sprite, orvale::Image::Fill fill);

    orvale::Image& Image() const { return static_cast<orvale::Image&>(Object().GetGraphic()); }
    // In metres.
    void SetSize(float x, float y) override { SetShownSize({x, y}); }
    // Lets go of the sprite, and so of its texture.
    void ClearTexture() { Image().sprite = nullptr; }

protected:
    void OnSetArgs(const Arguments&) override {}
};

// An item that shows a changing texture as it is: a movie, the trainer's screen.
class UIPicture : public UIItem {
public:
    template <std::derived_from<UIPicture> Kind = UIPicture>
    static Kind& Build(Node& parent, std::string name) {
        return UIObject::Build<RawImage>(parent, std::move(name)).GetNode().template Add<Kind>();
    }

    RawImage& Picture() const { return static_cast<RawImage&>(Object().GetGraphic()); }
    // In metres.
    void SetSize(float x, float y) override { SetShownSize({x, y}); }

protected:
    void OnSetArgs(const Arguments&) override {}
};

}  // namespace orvale::inline BV::inline Tessaryn
