#pragma once

#include <functional>
#include <optional>

#include "runtime/ui/controls.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

// Tells where a drag of its node's slider began, and where it ended if that is elsewhere.
class SliderHandleHelper : public Component {
public:
    void OnBeginDrag();
    void OnDrag() const;
    void OnEndDrag();
    // Puts the value back without telling anyone.
    void Cancel();

    std::function<void(float)> OnBeginDragAction;
    std::function<void(float)> OnEndDragAction;

private:
    void OnCreate() override;

    Ref<Slider> slider;
    // The value as the drag began; none outside a drag.
    std::optional<float> TempValue;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
