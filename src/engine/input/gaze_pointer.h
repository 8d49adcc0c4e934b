#pragma once

#include <optional>

#include "engine/ui/ui_collider.h"
#include "platform/audio/audio_source.h"
#include "runtime/physics/raycast.h"
#include "runtime/ui/image.h"

namespace orvale::inline BV::inline Tessaryn {

// On the head: focuses the item looked at, and clicks it once the gaze has rested there for PointerActionTime. A ring
// fills and a soft tick sounds meanwhile.
class GazePointer : public Component {
public:
    // From 0 to 1; 0 while no dwell counts.
    float Progress() const { return filled->fillAmount; }

private:
    void OnCreate() override;
    void OnStep() override;
    void OnHidden(HideReason) override;

    std::optional<RayHit> Look() const;
    void ShowRing(Vec3 point);
    void Reset();

    Ref<Image> background;
    Ref<Image> filled;
    Ref<AudioSource> countDown;
    Ref<UICollider> target;
    float elapsedTime = 0;
};

}  // namespace orvale::inline BV::inline Tessaryn
