/*
 * Gives an item two sibling nodes on creation: a rectangle for its graphic and hit area, and a
 * container for child items. UIObject::Build reads the collider straight after adding the
 * component, so OnCreate must have set it by then.
 */
#include "engine/ui/ui_object.h"

#include "engine/ui/ui_metrics.h"

namespace orvale::inline BV::inline Tessaryn {

void UIObject::OnCreate() {
    Node& rectangle = GetNode().AddChild("Graphic");
    rectangle.SetLocalScale(UIMetrics::kGraphicScale);
    rectangle.SetSize(UIMetrics::kPictureSize);
    uiCollider = UICollider::AddTo(rectangle);
    // Not below the rectangle, whose 0.01 scale would shrink the child items.
    container = GetNode().AddChild("Container");
}

void UIObject::SetChild(Node& child, Vec2 position) {
    child.SetParent(container.Get(), Keep::WorldPlacement);
    child.SetLocalPosition({position, 0});
}

void UIObject::SetColor(std::string_view htmlString) {
    if (const auto color = ParseColor(htmlString)) SetColor(*color);
}

void UIObject::AttachButton(std::function<void()> onClickedAction, bool oneShot) {
    uiCollider->OnClickedAction = std::move(onClickedAction);
    uiCollider->oneShot = oneShot;
}

}  // namespace orvale::inline BV::inline Tessaryn
