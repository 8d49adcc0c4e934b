/*
 * Builds a cell from its node's size: a rounded frame, a square picture at the top and a caption
 * in the strip below. The look follows two flags on the frame's animator. Hover is set by the
 * overlap animation added here, and selection comes from outside through SetFrameBool.
 */
#include "classroom/console/ui_video_cell.h"

#include "classroom/console/ui_overlap_handler.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {
namespace {

constexpr float kBorder = 4;
constexpr float kRadius = 10;
constexpr float kCaptionSize = 18;

class CellFrame : public UIAnimator {
public:
    CellFrame(Image& face, Text& caption) : face(face), caption(caption) {}

private:
    void OnPaint(Painter&) override {
        // Both colours are worked out afresh from the flags, so there is no earlier look to
        // restore. Hover lifts the accent of a selected cell as well.
        const bool selected = GetBool(UIVideoCell::kSelect);
        const Color rest = selected ? Theme::kAccent : Theme::kRaisedPanel;
        face.color = GetBool(UIVideoCell::kHover) ? Mix(rest, Theme::kHighlight, Theme::kHoverLift) : rest;
        caption.color = selected ? Theme::kTextOnAccent : Theme::kText;
    }

    Image& face;
    Text& caption;
};

}  // namespace

void UIVideoCell::OnCreate() {
    Node& node = GetNode();
    const Vec2 size = node.Size();
    const float side = size.x - 2 * kBorder;
    // A cell of 136 by 154 gets a picture of 128 and a caption 22 high. The picture's centre is at
    // 9, so it spans -55 to 73, 4 below the top edge; the caption fills -77 to -55.
    const float captionHeight = size.y - side - kBorder;

    Image& face = AddRoundedRectangle(node, "Frame", {{}, size}, Theme::kRaisedPanel, kRadius);
    texture = VideoTexture::AddTo(node, {{0, (size.y - side) / 2 - kBorder}, Vec2(side)});
    caption = AddLabel(node, "Caption", {{0, (captionHeight - size.y) / 2}, {side, captionHeight}}, "");
    caption->style.size = kCaptionSize;
    // The console is read from a desk, and a long name must stay under its picture.
    caption->style.smallest = 0;
    caption->style.lineHeight = 1;
    // Names are shown literally and on one line.
    caption->style.markup = caption->style.wrap = false;

    // The frame holds the face and the caption by reference, so both must live as long as it does.
    frame = node.Add<CellFrame>(face, *caption);
    node.Add<UIOverlappedAnimation>(*frame).booleans = {kHover};
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
