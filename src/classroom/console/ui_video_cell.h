#pragma once

#include <string>

#include "classroom/console/ui_animator.h"
#include "classroom/console/video_texture.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// A headset's picture with a caption below it, in a frame that shows the hover and the selection. It fills its node,
// which has its size before the cell is added.
class UIVideoCell : public Component {
public:
    static constexpr const char* kSelect = "Select";
    static constexpr const char* kHover = "Hover";

    VideoTexture& Texture() const { return *texture; }
    UIAnimator& Frame() const { return *frame; }
    void SetFrameBool(const std::string& parameter, bool value) const { frame->SetBool(parameter, value); }
    void SetCaption(std::string_view text) const { caption->SetText(text); }

private:
    void OnCreate() override;

    Ref<VideoTexture> texture;
    Ref<UIAnimator> frame;
    Ref<Text> caption;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
