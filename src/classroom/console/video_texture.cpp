/*
 * Shows whatever MainTexture holds at the late step, so others may assign it at any time before.
 * The same step tells subscribers whether there is a picture, which AddTo uses to swap the sign
 * for it.
 */
#include "classroom/console/video_texture.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

VideoTexture& VideoTexture::AddTo(Node& parent, Box box) {
    constexpr float kRadius = 6;
    constexpr float kSignShare = 0.36f;
    Node& ground = AddRoundedRectangle(parent, "Ground", box, Theme::kWell, kRadius).GetNode();
    const Ref<Image> sign = AddIcon(ground, "Sign", {{}, box.size * kSignShare}, Icon::Goggles, Theme::kRaisedPanel);
    VideoTexture& picture = AddBox(ground, "Picture", {{}, box.size}).Add<VideoTexture>();
    picture.mainImage->keepAspect = true;
    // Starts disabled to match the missing picture, so the first picture counts as a change.
    picture.mainImage->SetEnabled(false);
    picture.onValueChange.Subscribe([sign](bool hasPicture) { sign->SetEnabled(!hasPicture); });
    return picture;
}

void VideoTexture::OnLateStep() {
    const bool hasPicture = MainTexture != nullptr;
    // Compared before SetEnabled below makes both equal. Once set, execute stays set.
    execute |= mainImage->Enabled() != hasPicture;
    mainImage->texture = MainTexture;
    mainImage->SetEnabled(hasPicture);
    if (execute) onValueChange.Raise(hasPicture);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
