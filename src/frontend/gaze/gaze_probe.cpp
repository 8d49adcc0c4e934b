/*
 * Turns the ray hit of each update into enter and exit events, after Touchable has sorted out the
 * colliders that do not count. As long as the same collider stays hit, nothing is raised.
 */
#include "frontend/gaze/gaze_probe.h"

#include "engine/ui/ui_collider.h"
#include "runtime/ui/widgets.h"

namespace orvale {
namespace {

bool Touchable(const Collider& collider) {
    const Node& node = collider.GetNode();
    if (dynamic_cast<const PanelShield*>(&collider) || !node.FindInParents<Canvas>()) return false;
    const Control* control = node.Get<Control>();
    if (const UICollider* hitArea = node.Get<UICollider>(); hitArea && (hitArea->OnClickedAction || !control))
        return false;
    return !control || control->Interactable();
}

}  // namespace

void GazeProbe::Update(const std::optional<RayHit>& seen) {
    Collider* now = seen && Touchable(*seen->collider) ? seen->collider : nullptr;
    // The second test lets a destroyed collider through even when nothing is hit now, so that its
    // exit is still raised.
    if (touched == now && !touched.Expired()) return;
    const Ref<Collider> before = std::exchange(touched, now);
    if (before || before.Expired()) OnExit.Raise();
    if (now) OnEnter.Raise(*now);
}

}  // namespace orvale
