#include "runtime/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvale {

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double level = std::hypot(axes[2].x, axes[2].z);
    glm::dvec3 radians(std::atan2(-axes[2].y, level), 0, 0);
    if (level > 1e-5) {
        radians.y = std::atan2(axes[2].x, axes[2].z);
        radians.z = std::atan2(axes[0].y, axes[1].y);
    } else {
        // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
        radians.y = std::atan2(-axes[0].z, axes[0].x);
    }
    // Rounding keeps an angle a hair below zero from reading back as 359.99997.
    const Vec3 degrees = glm::round(glm::degrees(radians) * 1e4) / 1e4;
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) == 0) return kNoRotation;
    forward = glm::normalize(forward);
    Vec3 right = glm::cross(up, forward);
    if (glm::dot(right, right) < 1e-10f)
        right = glm::cross(std::abs(forward.y) > 0.9f ? -forward.y * kForward : kUp, forward);
    right = glm::normalize(right);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

float WrapDegrees(float degrees) {
    const float wrapped = degrees - 360 * std::floor(degrees / 360);
    return wrapped > 0 && wrapped < 360 ? wrapped : 0;
}

float SignedDegrees(float degrees) {
    return WrapDegrees(degrees + 180) - 180;
}

float DegreesBetween(Vec3 a, Vec3 b) {
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

namespace {

// Below this length on the floor, a unit forward points within about 12 degrees of straight up or down, where its
// heading is swamped by a small tilt.
constexpr float kShortestFloorForward = 0.2f;

// Radians about the vertical, positive to the right, from +z; none for a forward too near the vertical to have one.
std::optional<float> FloorHeading(Quat rotation) {
    const Vec3 forward = rotation * kForward;
    if (std::hypot(forward.x, forward.z) < kShortestFloorForward) return std::nullopt;
    return std::atan2(forward.x, forward.z);
}

}  // namespace

Quat HeadingTurn(Quat from, Quat to) {
    const std::optional<float> fromHeading = FloorHeading(from), toHeading = FloorHeading(to);
    if (!fromHeading || !toHeading) return kNoRotation;
    return glm::angleAxis(*toHeading - *fromHeading, kUp);
}

}  // namespace orvale
