#include "frontend/tablet/flat_screen_view.h"

#include <algorithm>

#include "engine/ui/ui_metrics.h"
#include "runtime/input/input.h"
#include "runtime/ui/widgets.h"

namespace orvale {

void FlatScreenView::OnCreate() {
    const Node& node = item->GetNode();
    place = {node.LocalPosition(), node.LocalRotation()};
    scale = node.LocalScale();

    GetNode().Add<Canvas>(DrawLayer::WorldUi, Space::Screen);
    for (const char* name : {"Before", "After"}) GetNode().AddChild(name).Add<Image>().color = kBlack;
}

void FlatScreenView::OnLateStep() {
    if (!item || !camera) return;
    const Node& picture = item->Object().GetGraphic().GetNode();
    const Vec2 size = glm::abs(picture.Size() * Vec2(picture.WorldScale()));
    if (size.x <= 0 || size.y <= 0) return;

    const Vec2 pixels = State<Input>().screenSize;
    const Viewpoint view = camera->View(pixels.x / pixels.y);
    const Vec2 room = view.frustum.Size() * UIMetrics::kPlaneDistance;
    const float growth = std::min(room.x / size.x, room.y / size.y);

    Node& node = item->GetNode();
    node.SetLocalScale(node.LocalScale() * Vec3(growth, growth, 1));
    node.SetRotation(view.pose.rotation);
    node.SetPosition(camera->GetNode().ForwardRay().At(UIMetrics::kPlaneDistance));
    Mask(size * growth / room);
}

void FlatScreenView::Mask(Vec2 shareShown) {
    const float bar = (1 - std::min(shareShown.x, shareShown.y)) / 2;
    const Vec2 extent = shareShown.x < shareShown.y ? Vec2(bar, 1) : Vec2(1, bar);
    Node& before = *GetNode().FirstChild();
    before.SetAnchors({0, 0}, extent);
    before.NextSibling()->SetAnchors(1.f - extent, {1, 1});
}

void FlatScreenView::OnDestroy() {
    if (!item) return;
    item->SetPosition(place.position);
    item->GetNode().SetLocalRotation(place.rotation);
    item->GetNode().SetLocalScale(scale);
}

}  // namespace orvale
