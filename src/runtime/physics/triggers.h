#pragma once

#include <vector>

#include "runtime/physics/collider.h"

namespace orvale {

// Turns the collider of its node into a volume that reports, after each fixed step, the colliders that overlap it.
class Trigger : public ShownSet<Trigger> {
public:
    Event<Collider&> OnEnter;
    Event<Collider&> OnStay;
    // Also when the other is hidden; none when it has been destroyed.
    Event<Collider*> OnExit;

protected:
    void OnHidden(HideReason reason) override;

private:
    friend void UpdateTriggers();

    void Update();

    std::vector<Ref<Collider>> overlapping;
};

void UpdateTriggers();

}  // namespace orvale
