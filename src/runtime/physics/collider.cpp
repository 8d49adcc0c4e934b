/*
 * Finds where a ray in a node's own coordinates first enters a box, a sphere or a mesh, and
 * supplies the volume that triggers test in its place. Distances count in lengths of the ray's
 * direction, which need not be normalised, and normals come back at whatever length the sums give,
 * so a caller normalises them. A crossing behind the origin is dropped, and with it a ray that
 * begins inside a box or sphere.
 */
#include "runtime/physics/collider.h"

#include <cmath>
#include <limits>

namespace orvale {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Möller and Trumbore's test, for the front only.
std::optional<Collider::Crossing> EnterTriangle(const Ray& ray, Vec3 a, Vec3 b, Vec3 c) {
    // A ray along a shared edge must not slip between its two triangles.
    constexpr float kOverlap = 1e-5f;
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 across = glm::cross(ray.direction, ac);
    const float determinant = glm::dot(ab, across);
    // Positive only when the ray runs against cross(ab, ac), so this drops back faces, parallel
    // rays and triangles without area, and keeps the divisions below from dividing by zero.
    if (determinant <= 0) return std::nullopt;
    const Vec3 offset = ray.origin - a;
    const Vec3 lifted = glm::cross(offset, ab);
    const float u = glm::dot(offset, across) / determinant;
    const float v = glm::dot(ray.direction, lifted) / determinant;
    const float along = glm::dot(ac, lifted) / determinant;
    if (u < -kOverlap || v < -kOverlap || u + v > 1 + kOverlap || along < 0) return std::nullopt;
    return Collider::Crossing{along, glm::cross(ab, ac)};
}

}  // namespace

std::optional<Collider::Crossing> BoxCollider::Enter(const Ray& ray) const {
    const Volume box = LocalVolume();
    const Vec3 origin = ray.origin - box.centre;
    Crossing entry{-kInfinity, Vec3(0)};
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: the ray is between them all the way or never, and
        // dividing could give 0 / 0.
        if (ray.direction[axis] == 0) {
            if (std::abs(origin[axis]) > box.halfSize[axis]) return std::nullopt;
            continue;
        }
        const float side = std::copysign(1.f, -ray.direction[axis]);
        // With a half size of 1, an origin at -3 and a direction of 2, side is -1, the ray goes in
        // at (-1 + 3) / 2 = 1 and out at (1 + 3) / 2 = 2.
        const float in = (side * box.halfSize[axis] - origin[axis]) / ray.direction[axis];
        exit = std::min(exit, (-side * box.halfSize[axis] - origin[axis]) / ray.direction[axis]);
        if (in <= entry.along) continue;
        entry = {in, Vec3(0)};
        entry.normal[axis] = side;
    }
    // The last way in must come before the first way out. Equality counts, so a flat box, whose
    // two faces coincide, can still be hit.
    return entry.along >= 0 && entry.along <= exit ? std::optional(entry) : std::nullopt;
}

Collider::Volume BoxCollider::LocalVolume() const {
    if (size) return {centre, glm::abs(*size) / 2.f};
    const Rect rect = GetNode().LocalRect();
    return {centre + Vec3(rect.Centre(), 0), Vec3(glm::abs(rect.Size()) / 2.f, 0)};
}

std::optional<Collider::Crossing> SphereCollider::Enter(const Ray& ray) const {
    const Vec3 origin = ray.origin - centre;
    const float a = glm::dot(ray.direction, ray.direction);
    const float b = glm::dot(origin, ray.direction);
    // b is half the usual linear term, so the factors 2 and 4 cancel. For radius 1, origin (-3, 0,
    // 0) and direction (2, 0, 0) this is 36 - 4 * 8 = 4, and along is (6 - 2) / 4 = 1.
    const float discriminant = b * b - a * (glm::dot(origin, origin) - radius * radius);
    if (discriminant < 0) return std::nullopt;
    const float along = (-b - std::sqrt(discriminant)) / a;
    if (along < 0) return std::nullopt;
    return Crossing{along, origin + ray.direction * along};
}

MeshCollider::MeshCollider(MeshPtr shape) : mesh(std::move(shape)) {
    // Without vertices the infinite limits would give a NaN centre, so the bounds stay a point at
    // zero.
    if (mesh->vertices.empty()) return;
    Vec3 min(kInfinity);
    Vec3 max(-kInfinity);
    for (const MeshVertex& vertex : mesh->vertices) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    bounds = {(min + max) / 2.f, (max - min) / 2.f};
}

std::optional<Collider::Crossing> MeshCollider::Enter(const Ray& ray) const {
    const auto corner = [this](std::size_t i) { return mesh->vertices[mesh->indices[i]].position; };
    std::optional<Crossing> nearest;
    // Leftover indices that make no full triangle are ignored: 7 indices give the triangles at 0
    // and 3.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const auto crossing = EnterTriangle(ray, corner(i), corner(i + 1), corner(i + 2));
        if (crossing && (!nearest || crossing->along < nearest->along)) nearest = crossing;
    }
    return nearest;
}

}  // namespace orvale
