/*
 * Turns the calls of pointers into focus and click events. Pointers call Focus and Click, while
 * OnStep refits the box to the parent rectangle and counts the focus down.
 */
#include "engine/ui/ui_collider.h"

#include "engine/ui/ui_metrics.h"

namespace orvale::inline BV::inline Tessaryn {

UICollider& UICollider::AddTo(Node& rectangle, std::string name) {
    Node& node = rectangle.AddChild(std::move(name));
    node.Stretch();
    node.SetLocalScale(UIMetrics::kHitAreaScale);
    return node.Add<UICollider>();
}

void UICollider::Focus() {
    // A hit sets 2 and a step leaves 1, so a hit in the next frame raises true again. A second hit
    // before the step finds 2 and raises nothing.
    if (std::exchange(focusFrame, FocusFrame) != FocusFrame) OnFocus.Raise(true);
}

void UICollider::FocusCountDown() {
    // After the last hit the steps go from 2 to 1 to 0, and false is raised once, on reaching 0.
    if (focusFrame > 0 && --focusFrame == 0) OnFocus.Raise(false);
}

void UICollider::ExecuteAction() {
    // Taken out first: the action may attach the next one, which must survive.
    const auto action = oneShot ? std::exchange(OnClickedAction, nullptr) : OnClickedAction;
    if (action) action();
}

void UICollider::Click() {
    if (std::exchange(clickFrame, Time().frame) != Time().frame) ExecuteAction();
}

void UICollider::OnCreate() {
    box = GetNode().GetOrAdd<BoxCollider>();
    UpdateBox();
}

void UICollider::OnStep() {
    UpdateBox();
    FocusCountDown();
}

void UICollider::UpdateBox() {
    const Node* rectangle = GetNode().Parent();
    if (!rectangle) return;
    const bool needed = OnClickedAction || !enables.empty();
    if (box->Enabled() != needed) box->SetEnabled(needed);
    box->size = Vec3(rectangle->Size(), 1);
}

}  // namespace orvale::inline BV::inline Tessaryn
