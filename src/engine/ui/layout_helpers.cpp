#include "engine/ui/layout_helpers.h"

#include "engine/common.h"
#include "runtime/scene/world.h"

namespace orvale::inline BV::inline Tessaryn {

void CenterAnchor::OnShown() {
    Common& common = Common::Instance();
    if (!common.CenterAnchor) common.CenterAnchor = this;
}

void CenterAnchor::OnHidden(HideReason reason) {
    // On the way out the locator may have gone first, and asking for it would make a new one.
    if (reason == HideReason::Quit) return;
    Common& common = Common::Instance();
    if (common.CenterAnchor == this) common.CenterAnchor = nullptr;
}

void TraceToCenter::OnLateStep() {
    const Common& common = Common::Instance();
    if (positon) GetNode().SetPosition(common.CenterPosition());
    if (rotation) GetNode().SetRotation(common.CenterAnchor ? common.CenterRotation() : kNoRotation);
}

void ScaleSynchronizer::OnStep() {
    if (target) GetNode().SetLocalScale(target->LocalScale());
}

}  // namespace orvale::inline BV::inline Tessaryn
