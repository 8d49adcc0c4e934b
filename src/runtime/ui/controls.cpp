/*
 * Turns presses, drags and clicks into state and events, and shows that state through colours and
 * anchors. Setters with an event compare with the old value first and leave the work to their
 * silent twin, so code that mirrors a value can use the twin without raising anything.
 */
#include "runtime/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/collider.h"
#include "runtime/ui/theme.h"
#include "runtime/ui/widgets.h"

namespace orvale {

void Control::OnCreate() {
    GetNode().GetOrAdd<BoxCollider>();
}

void Control::SetInteractable(bool value) {
    interactable = value;
    GetNode().SetGroupOpacity(value ? 1 : Theme::kDisabledOpacity);
}

void Control::Press(Vec3) {
    pressed = true;
}

void Control::Click() {
    if (!interactable || !Shown()) return;
    // The control's own effect comes first, so an OnClick handler on a toggle already sees the new
    // state.
    Activate();
    OnClick.Raise();
}

void Control::SetDwell(float fraction) {
    // On the face it lies under the label; without one it must let the control show through.
    if (!dwellBar && fraction > 0) {
        // The bar is made on the first dwell above zero, then kept and only switched on and off.
        dwellBar = face ? AddRoundedRectangle(face->GetNode(), "Dwell", {}, Theme::kDwell)
                        : AddRoundedRectangle(GetNode(), "Dwell", {}, Theme::kDwell.WithAlpha(0.4f));
    }
    if (!dwellBar) return;
    dwellBar->GetNode().SetActive(fraction > 0);
    dwellBar->GetNode().SetAnchors({0, 0}, {std::min(fraction, 1.f), 1});
}

void Control::OnPaint(Painter&) {
    if (!face) return;
    const bool lit = interactable && (Hovered() || (dwellBar && dwellBar->Shown()));
    // A press wins over hover, and both mix from faceColor, so the tint does not build up from
    // paint to paint.
    face->color = pressed ? Mix(faceColor, kBlack, Theme::kPressDip)
                  : lit   ? Mix(faceColor, Theme::kHighlight, Theme::kHoverLift)
                          : faceColor;
}

void Toggle::SetOn(bool value) {
    if (on == value) return;
    SetOnSilently(value);
    OnChanged.Raise(value);
}

void Toggle::SetOnSilently(bool value) {
    on = value;
    if (mark) mark->SetActive(on);
}

void Slider::SetValue(float wanted) {
    const float before = value;
    SetValueSilently(wanted);
    if (value != before) OnChanged.Raise(value);
}

void Slider::SetValueSilently(float wanted) {
    // NaN leaves the value as it was. Drag can produce it on a node of no width, where it divides
    // zero by zero.
    if (!std::isnan(wanted)) value = std::clamp(wholeNumbers ? std::round(wanted) : wanted, minimum, maximum);
    const float fraction = maximum > minimum ? (value - minimum) / (maximum - minimum) : 0;
    if (fill) fill->SetAnchors({0, 0}, {fraction, 1});
    if (handle) handle->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
}

void Slider::SetRange(float from, float to) {
    minimum = from;
    maximum = std::max(from, to);
    // The old value is clamped into the new range and the fill and handle move, but OnChanged is
    // not raised.
    SetValueSilently(value);
}

void Slider::Press(Vec3 point) {
    Control::Press(point);
    OnDragBegun.Raise();
    Drag(point);
}

void Slider::Drag(Vec3 point) {
    const Rect rect = GetNode().LocalRect();
    // With a range of 0 to 10 and a rectangle from -50 to 50, a local x of 25 gives 10 * 75 / 100
    // = 7.5.
    SetValue(minimum + (maximum - minimum) * (GetNode().ToLocal(point).x - rect.min.x) / rect.Size().x);
}

void Slider::Release() {
    Control::Release();
    OnDragEnded.Raise();
}

}  // namespace orvale
