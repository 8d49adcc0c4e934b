#pragma once

#include <string>
#include <vector>

#include "classroom/console/ui_animator.h"
#include "runtime/core/event.h"
#include "runtime/physics/collider.h"

// The mouse over a rectangle of a screen canvas. The other two go on a node that has a UIOverlapHandler.
namespace orvale::inline Brookvane::inline Orvale::inline PC {

class UIOverlapHandler : public Component {
public:
    using UpdateEvent = Event<bool>;

    // In every late step: whether the mouse is over the node's rectangle.
    UpdateEvent OnUpdate;
    // Whether it also counts under something else that stops pointers.
    bool transfix = false;

private:
    void OnCreate() override { box = GetNode().GetOrAdd<BoxCollider>(); }
    void OnLateStep() override;
    bool Overlapped() const;

    Ref<BoxCollider> box;
};

// A press is a single click at once. Another within `time`, with the mouse over the rectangle all along, is a double
// click.
class UIClickEventHandler : public Component {
public:
    using OnClickEvent = Event<>;

    void ExecuteSingleClick();
    void ExecuteDoubleClick();

    // Seconds.
    float time = 0.25f;
    OnClickEvent onSingleClick;
    OnClickEvent onDoubleClick;

private:
    void OnCreate() override;
    void OnHidden(HideReason) override { isClick = false; }
    void Handler_OnUpdate(bool overlapped);

    bool isClick = false;
    float erapsed = 0;
};

// Holds an animator's parameters set for as long as the mouse is over the rectangle.
class UIOverlappedAnimation : public Component {
public:
    explicit UIOverlappedAnimation(UIAnimator& animator) : animator(animator) {}

    std::vector<std::string> booleans;
    std::vector<std::string> triggers;

private:
    void OnCreate() override;
    void Handerer_OnUpdate(bool overlapped) const;

    Ref<UIAnimator> animator;
};

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
