#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/widgets.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Shows a headset's picture, and nothing while there is none.
class VideoTexture : public Component {
public:
    using ValueChangeEvent = Event<bool>;

    // On a dark ground, with a sign in place of a missing picture.
    static VideoTexture& AddTo(Node& parent, Box box);

    TexturePtr MainTexture;
    // Whether there is a picture: in every late step from the first change on.
    ValueChangeEvent onValueChange;

private:
    void OnCreate() override { mainImage = GetNode().Add<RawImage>(); }
    void OnLateStep() override;

    Ref<RawImage> mainImage;
    bool execute = false;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
