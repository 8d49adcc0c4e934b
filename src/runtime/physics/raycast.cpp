/*
 * Carries a world ray into the coordinates of each shown collider, lets the collider find the
 * crossing, and brings the hit back to the world.
 */
#include "runtime/physics/raycast.h"

#include <algorithm>

#include "runtime/physics/triggers.h"

namespace orvale {
namespace {

template <class OnHit>
void ForEachHit(Ray ray, float reach, Space space, OnHit onHit) {
    ray.direction = glm::normalize(ray.direction);
    for (Collider* collider : Collider::All()) {
        const Node& node = collider->GetNode();
        const glm::mat3 axes(node.WorldMatrix());
        if (glm::determinant(axes) == 0) continue;
        const glm::mat3 inverse = glm::inverse(axes);
        // The direction is not normalised again after the inverse, so the crossing's distance
        // holds in world units even on a scaled node.
        const auto crossing = collider->Enter({inverse * (ray.origin - node.Position()), inverse * ray.direction});
        // Written as a negation so that a NaN distance is rejected too.
        if (!crossing || !(crossing->along <= reach) || node.GetSpace() != space || node.Get<Trigger>()) continue;
        // A vector on the left multiplies by the transpose, which keeps normals perpendicular
        // under uneven scale.
        onHit(RayHit{collider, ray.At(crossing->along), glm::normalize(crossing->normal * inverse), crossing->along});
    }
}

}  // namespace

std::optional<RayHit> Raycast(const Ray& ray, float reach, Space space) {
    std::optional<RayHit> nearest;
    ForEachHit(ray, reach, space, [&](const RayHit& hit) {
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    });
    return nearest;
}

std::vector<RayHit> RaycastAll(const Ray& ray, float reach, Space space) {
    std::vector<RayHit> hits;
    ForEachHit(ray, reach, space, [&](const RayHit& hit) {
        // Hits at equal distance stay in the order in which they were found.
        hits.insert(std::ranges::upper_bound(hits, hit.distance, {}, &RayHit::distance), hit);
    });
    return hits;
}

}  // namespace orvale
