/*
 * Compares the colliders that overlap a trigger now with those of its last update, and raises
 * enter, stay and exit events from the difference. Shapes are reduced to turned boxes or spheres
 * in world space first. Handlers may hide or destroy anything, so the loops run over copies and
 * ask again before they act.
 */
#include "runtime/physics/triggers.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/guarded.h"

namespace orvale {
namespace {

struct WorldVolume {
    Vec3 centre;
    glm::mat3 axes;
    Vec3 halfSize;
    float radius;

    explicit WorldVolume(const Collider& collider)
        : centre(collider.WorldCentre()), axes(glm::mat3_cast(collider.GetNode().Rotation())) {
        const Collider::Volume local = collider.LocalVolume();
        const Vec3 scale = glm::abs(collider.GetNode().WorldScale());
        halfSize = local.halfSize * scale;
        // A sphere stays a sphere under uneven scale and takes the largest factor: scale (1, 3, 2)
        // triples the radius.
        radius = local.radius * std::max({scale.x, scale.y, scale.z});
    }

    // Half the length of the box's shadow on the axis. It grows with the axis's length, as does
    // the centre distance it is compared with, so axes need no normalising.
    float ExtentAlong(Vec3 axis) const { return glm::dot(glm::abs(axis * axes), halfSize); }
    float DistanceTo(Vec3 point) const {
        return glm::length(glm::max(glm::abs((point - centre) * axes) - halfSize, 0.f));
    }
};

// Two boxes are apart exactly when one of 15 axes separates them: three face normals of each, and
// the nine cross products of their edges.
bool BoxesOverlap(const WorldVolume& a, const WorldVolume& b) {
    const auto separates = [&](Vec3 axis) {
        // Parallel edges give a cross product near zero, where rounding could pass for a gap.
        const bool degenerate = glm::dot(axis, axis) < 1e-8f;
        return !degenerate && std::abs(glm::dot(b.centre - a.centre, axis)) > a.ExtentAlong(axis) + b.ExtentAlong(axis);
    };
    for (int i = 0; i < 3; ++i) {
        if (separates(a.axes[i]) || separates(b.axes[i])) return false;
        for (int j = 0; j < 3; ++j) {
            if (separates(glm::cross(a.axes[i], b.axes[j]))) return false;
        }
    }
    return true;
}

bool Overlap(const WorldVolume& a, const WorldVolume& b) {
    // A volume with a radius counts as a sphere about its centre, and its half size plays no part.
    if (a.radius > 0) return b.DistanceTo(a.centre) <= a.radius + b.radius;
    if (b.radius > 0) return a.DistanceTo(b.centre) <= b.radius;
    return BoxesOverlap(a, b);
}

std::vector<Ref<Collider>> Overlapping(const Collider* own) {
    std::vector<Ref<Collider>> found;
    if (!own || !own->Shown()) return found;
    const WorldVolume volume(*own);
    for (Collider* other : Collider::All()) {
        if (other == own || !Overlap(volume, WorldVolume(*other))) continue;
        if (other->GetNode().GetSpace() == own->GetNode().GetSpace()) found.emplace_back(other);
    }
    return found;
}

bool Holds(const std::vector<Ref<Collider>>& colliders, const Ref<Collider>& collider) {
    return collider && std::ranges::find(colliders, collider) != colliders.end();
}

}  // namespace

void Trigger::OnHidden(HideReason reason) {
    // No exit is raised for what was inside. When shown again, the trigger reports whatever still
    // overlaps as entering.
    ShownSet::OnHidden(reason);
    overlapping.clear();
}

void Trigger::Update() {
    const std::vector<Ref<Collider>> now = Overlapping(GetNode().Get<Collider>());
    // Stored before any event, so that if a handler hides the trigger, the list that OnHidden
    // clears stays clear.
    const std::vector<Ref<Collider>> before = std::exchange(overlapping, now);
    for (const Ref<Collider>& other : before) {
        // A destroyed collider's Ref is empty and never held, so it arrives here as null.
        if (!Holds(now, other)) OnExit.Raise(other.Get());
    }
    for (const Ref<Collider>& other : now) {
        if (other && Shown()) (Holds(before, other) ? OnStay : OnEnter).Raise(*other);
    }
}

void UpdateTriggers() {
    for (Trigger* trigger : std::vector(Trigger::All().begin(), Trigger::All().end())) {
        if (trigger->Shown()) Guarded("a trigger", [trigger] { trigger->Update(); });
    }
}

}  // namespace orvale
