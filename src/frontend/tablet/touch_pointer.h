#pragma once

#include "runtime/ui/pointer.h"

namespace orvale {

// Clicks controls with a finger or the mouse. A press that travels is a swipe and clicks nothing. In goggles it reaches
// only what lies flat on the screen.
class TouchPointer : public Component {
public:
    // Whether the press in progress drags a slider or began on the screen's own controls.
    bool HoldsTheTouch() const { return holdsTheTouch; }

protected:
    void OnStep() override;
    void OnHidden(HideReason) override { pointer.Reset(); }

private:
    Pointer pointer;
    Vec2 pressedAt{0};
    bool holdsTheTouch = false;
};

}  // namespace orvale
