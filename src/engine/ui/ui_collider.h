#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/event.h"
#include "runtime/physics/collider.h"

namespace orvale::inline BV::inline Tessaryn {

// What the gaze and the controller's ray hit: a box the size of the parent node's rectangle. The box takes part in ray
// hits only while there is a click action or something listens for focus.
//
// The items of a panel lie in one plane, so the nearest hit need not be the item on top: pointers pick with PickUi.
class UICollider : public Component {
public:
    // How many frames a focus lasts after the last hit.
    static constexpr int FocusFrame = 2;

    // Covers `rectangle` with a new child that carries a hit area.
    static UICollider& AddTo(Node& rectangle, std::string name = "Collider");

    // From a pointer, in every frame in which it rests here.
    void Focus();
    void FocusCountDown();
    void ExecuteAction();
    // From a pointer: runs the action, once in a frame however many pointers ask.
    void Click();
    // In this frame or the one before.
    bool JustClicked() const { return clickFrame && *clickFrame + 1 >= Time().frame; }

    BoxCollider& Box() const { return *box; }

    std::function<void()> OnClickedAction;
    // Whether the action is removed after its first run.
    bool oneShot = false;
    // True when the focus starts or is renewed, false when it ends.
    Event<bool> OnFocus;
    // The components that need the box for its focus events.
    std::vector<const Component*> enables;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void UpdateBox();

    Ref<BoxCollider> box;
    int focusFrame = 0;
    std::optional<std::uint64_t> clickFrame;
};

}  // namespace orvale::inline BV::inline Tessaryn
