#pragma once

#include <optional>

#include "engine/ui/ui_collider.h"
#include "runtime/physics/raycast.h"

namespace orvale::inline BV::inline Tessaryn {

// What a person sees along the ray: the UI that is drawn on top, or else the nearest collider.
std::optional<RayHit> PickVisible(const Ray& ray, float reach = kUnlimited);

// None for a miss, and for a collider that is not an item's.
UICollider* HitAreaOf(const std::optional<RayHit>& hit);

}  // namespace orvale::inline BV::inline Tessaryn
