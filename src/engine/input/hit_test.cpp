/*
 * Finds what a ray points at among the scene's colliders and the UI, and turns such a hit into an
 * item's collider.
 */
#include "engine/input/hit_test.h"

#include "runtime/ui/pointer.h"

namespace orvale::inline BV::inline Tessaryn {

std::optional<RayHit> PickVisible(const Ray& ray, float reach) {
    const std::optional<RayHit> nearest = Raycast(ray, reach);
    if (!nearest) return std::nullopt;
    const std::optional<RayHit> top = PickUi(ray);
    // With a reach of 5, UI at distance 7 loses to the nearest collider.
    return top && top->distance <= reach ? top : nearest;
}

UICollider* HitAreaOf(const std::optional<RayHit>& hit) {
    return hit ? hit->collider->GetNode().Get<UICollider>() : nullptr;
}

}  // namespace orvale::inline BV::inline Tessaryn
