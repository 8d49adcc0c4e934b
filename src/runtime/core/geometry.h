#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Metres; x right (east), y up, z forward (north).
namespace orvale {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Degrees, applied z, x, y. Positive x (pitch) looks down; positive y (yaw) turns right.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
// The rotation that turns kForward into `forward` with no roll against `up`; none for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Into [0, 360).
float WrapDegrees(float degrees);
// Into [-180, 180).
float SignedDegrees(float degrees);
float DegreesBetween(Vec3 a, Vec3 b);
// The turn about the vertical that gives the forward direction of `from` the heading on the floor of that of `to`. No
// turn where either points too near straight up or down to have a heading, as a controller hanging from its strap does.
Quat HeadingTurn(Quat from, Quat to);

struct Pose {
    Vec3 position{0};
    Quat rotation = kNoRotation;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction = kForward;

    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const Rect&) const = default;
};

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Insets All(float width) { return {width, width, width, width}; }
    bool operator==(const Insets&) const = default;
};

}  // namespace orvale
