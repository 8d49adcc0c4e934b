#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/ui_collider.h"
#include "runtime/ui/graphic.h"

namespace orvale::inline BV::inline Tessaryn {

// The parts that every kind of item has: an id, a graphic, a hit area and a place for child items.
class UIObject : public Component {
public:
    // Builds an item's nodes around a new graphic of type G. The caller adds the UIItem to the returned one's node.
    template <std::derived_from<Graphic> G>
    static UIObject& Build(Node& parent, std::string name) {
        UIObject& object = parent.AddChild(std::move(name)).Add<UIObject>();
        object.graphic = object.uiCollider->GetNode().Parent()->Add<G>();
        return object;
    }

    const std::string& Key() const { return GetNode().Name(); }
    UICollider& GetCollider() const { return *uiCollider; }
    Graphic& GetGraphic() const { return *graphic; }

    // The child keeps its rotation and scale in the world.
    void SetChild(Node& child, Vec2 position = {0, 0});

    // A text that is no colour changes nothing.
    void SetColor(std::string_view htmlString);
    void SetColor(Color color) { graphic->color = color; }

    void AttachButton(std::function<void()> onClickedAction, bool oneShot);
    void RemoveButton() { uiCollider->OnClickedAction = nullptr; }

    std::string itemId;

protected:
    void OnCreate() override;

private:
    Ref<Graphic> graphic;
    Ref<UICollider> uiCollider;
    Ref<Node> container;
};

}  // namespace orvale::inline BV::inline Tessaryn
