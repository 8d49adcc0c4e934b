#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "runtime/physics/collider.h"

namespace orvale {

struct RayHit {
    Collider* collider;
    Vec3 point;
    Vec3 normal;
    float distance;
};

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// A ray sees the shown colliders of one space, but not those that serve as triggers.
std::optional<RayHit> Raycast(const Ray& ray, float reach = kUnlimited, Space space = Space::World);
// The nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float reach = kUnlimited, Space space = Space::World);

}  // namespace orvale
