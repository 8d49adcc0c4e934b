#pragma once

#include <optional>
#include <vector>

#include "runtime/graphics/mesh.h"
#include "runtime/scene/shown_set.h"

namespace orvale {

// A shape that rays hit and triggers notice, while it is shown. Shapes are given in their node's coordinates.
class Collider : public ShownSet<Collider> {
public:
    struct Crossing {
        // In lengths of the ray's direction.
        float along;
        Vec3 normal;
    };
    // A box, rounded by `radius`.
    struct Volume {
        Vec3 centre{0};
        Vec3 halfSize{0};
        float radius = 0;
    };

    // Where a ray in the node's coordinates enters the shape; a ray that begins inside a solid does not.
    virtual std::optional<Crossing> Enter(const Ray& ray) const = 0;
    // What a trigger takes the shape for.
    virtual Volume LocalVolume() const = 0;

    Vec3 WorldCentre() const { return GetNode().ToWorld(LocalVolume().centre); }
};

class BoxCollider : public Collider {
public:
    // Without a size the box is the node's rectangle, and follows it.
    explicit BoxCollider(std::optional<Vec3> size = std::nullopt) : size(size) {}

    std::optional<Crossing> Enter(const Ray& ray) const override;
    Volume LocalVolume() const override;

    std::optional<Vec3> size;
    Vec3 centre{0};
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius) : radius(radius) {}

    std::optional<Crossing> Enter(const Ray& ray) const override;
    Volume LocalVolume() const override { return {centre, Vec3(0), radius}; }

    float radius;
    Vec3 centre{0};
};

// Rays hit the fronts of its triangles; a trigger sees its bounding box.
class MeshCollider : public Collider {
public:
    explicit MeshCollider(MeshPtr mesh);

    std::optional<Crossing> Enter(const Ray& ray) const override;
    Volume LocalVolume() const override { return bounds; }

private:
    MeshPtr mesh;
    Volume bounds;
};

}  // namespace orvale
