#include "sharing/projection/projection_screen.h"

#include <algorithm>

#include "runtime/scene/world.h"
#include "runtime/ui/theme.h"

namespace orvale {
namespace {

constexpr float kFadeSeconds = 0.25f;
// Of the picture's longer side.
constexpr float kFrameThickness = 0.012f;

}  // namespace

void ProjectionScreen::Show(TexturePtr texture, float alpha, Frame frameState) {
    if (!Showing()) GetNode().SetGroupOpacity(0);
    image->SetEnabled(true);
    image->texture = std::move(texture);
    image->color.a = alpha;
    frame->SetActive(frameState == Frame::Shown);
    if (Framed()) FitFrame();
}

void ProjectionScreen::Hide() {
    image->texture = nullptr;
    image->SetEnabled(false);
    frame->SetActive(false);
}

void ProjectionScreen::OnCreate() {
    image = &GetNode().GetOrAdd<RawImage>();
    image->keepAspect = true;
    frame = &GetNode().AddChild("Frame");
    for (Node*& edge : edges) {
        edge = &frame->AddChild("Edge");
        edge->Add<Image>().color = Theme::kAccent;
    }
    Hide();
}

void ProjectionScreen::OnStep() {
    if (Showing()) GetNode().SetGroupOpacity(std::min(1.f, GetNode().GroupOpacity() + Time().delta / kFadeSeconds));
}

// The edges lie outside the picture, so they neither cover it nor show through it.
void ProjectionScreen::FitFrame() {
    const Vec2 pixels(image->texture->Width(), image->texture->Height());
    const Vec2 room = GetNode().Size() / pixels;
    const Vec2 shown = pixels * std::min(room.x, room.y);
    const float thickness = kFrameThickness * std::max(shown.x, shown.y);
    const Vec2 offset = (shown + thickness) / 2.f;

    const Vec2 lying(shown.x + 2 * thickness, thickness);
    const Vec2 standing(thickness, shown.y);
    const auto place = [](Node* edge, Vec2 centre, Vec2 size) {
        edge->SetLocalPosition({centre, 0});
        edge->SetSize(size);
    };
    place(edges[0], {0, offset.y}, lying);
    place(edges[1], {0, -offset.y}, lying);
    place(edges[2], {offset.x, 0}, standing);
    place(edges[3], {-offset.x, 0}, standing);
}

}  // namespace orvale
