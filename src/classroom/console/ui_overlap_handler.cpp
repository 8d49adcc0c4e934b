/*
 * Finds out in the late step whether the mouse is over a node's rectangle and raises the answer to
 * subscribers. The click handler combines it with the mouse button to tell single from double
 * clicks, and the animation copies it into an animator's flags. Both get the overlap handler of
 * their node with GetOrAdd, so they share one.
 */
#include "classroom/console/ui_overlap_handler.h"

#include "runtime/scene/world.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/pointer.h"

namespace orvale::inline Brookvane::inline Orvale::inline PC {

void UIOverlapHandler::OnLateStep() {
    if (!OnUpdate.Empty()) OnUpdate.Raise(Overlapped());
}

bool UIOverlapHandler::Overlapped() const {
    const std::optional<Vec2> mouse = State<Input>().mouse.position;
    if (!mouse) return false;
    const Ray ray = Canvas::ScreenRay(*mouse);
    if (!GetNode().LocalRect().Contains(GetNode().ToLocal(ray.origin))) return false;
    if (transfix) return true;
    // The topmost hit must be this node's own box, so a collider lying over it ends the overlap.
    const std::optional<RayHit> top = PickUi(ray, Space::Screen);
    return top && top->collider == box.Get();
}

void UIClickEventHandler::OnCreate() {
    GetNode().GetOrAdd<UIOverlapHandler>().OnUpdate.Subscribe(*this, [this](bool overlapped) {
        if (Shown()) Handler_OnUpdate(overlapped);
    });
}

void UIClickEventHandler::Handler_OnUpdate(bool overlapped) {
    // Counts from the first press. With steps of 0.02 s and the default time, a press after 0.1 s
    // makes a double click, while one after 0.4 s finds isClick cleared and is a single click
    // again.
    if (isClick) erapsed += Time().delta;
    if (!overlapped || (isClick && erapsed >= time)) {
        isClick = false;
        return;
    }
    if (!State<Input>().mouse.primary.pressed) return;
    if (isClick) return ExecuteDoubleClick();
    ExecuteSingleClick();
    // A subscriber to the single click may have hidden this node. Plain true would then undo what
    // OnHidden cleared and leave half a double click waiting for the next time it is shown.
    isClick = Shown();
    erapsed = 0;
}

void UIClickEventHandler::ExecuteSingleClick() {
    isClick = false;
    onSingleClick.Raise();
}

void UIClickEventHandler::ExecuteDoubleClick() {
    isClick = false;
    onDoubleClick.Raise();
}

void UIOverlappedAnimation::OnCreate() {
    GetNode().GetOrAdd<UIOverlapHandler>().OnUpdate.Subscribe(*this, [this](bool overlapped) {
        if (Shown()) Handerer_OnUpdate(overlapped);
    });
}

void UIOverlappedAnimation::Handerer_OnUpdate(bool overlapped) const {
    for (const std::string& name : booleans) animator->SetBool(name, overlapped);
    // Repeated in each update, so a trigger that was taken is set again while the mouse stays, and
    // is reset once it leaves.
    for (const std::string& name : triggers) animator->SetTrigger(name, overlapped);
}

}  // namespace orvale::inline Brookvane::inline Orvale::inline PC
