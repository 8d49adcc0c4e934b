#include "engine/ui/ui_hide_and_focus.h"

namespace orvale::inline BV::inline Tessaryn {

void UIHideAndFocus::OnCreate() {
    target = GetNode().Get<UIObject>();
}

void UIHideAndFocus::OnShown() {
    UICollider& hitArea = target->GetCollider();
    hitArea.enables.push_back(this);
    hitArea.OnFocus.Subscribe(*this, [this](bool value) { focused = value; });
    // A component takes its first step a frame later, and the item must not flash up until then.
    OnStep();
}

void UIHideAndFocus::OnHidden(HideReason) {
    UICollider& hitArea = target->GetCollider();
    std::erase(hitArea.enables, this);
    hitArea.OnFocus.Unsubscribe(*this);
    focused = false;
}

void UIHideAndFocus::OnStep() {
    target->GetGraphic().SetEnabled(focused);
}

}  // namespace orvale::inline BV::inline Tessaryn
