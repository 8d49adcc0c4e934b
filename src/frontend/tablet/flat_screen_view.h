#pragma once

#include "engine/ui/ui_item.h"
#include "runtime/graphics/camera.h"

namespace orvale {

// Fits an item to the display and blacks out the rest, for as long as this component's node is there.
class FlatScreenView : public Component {
public:
    FlatScreenView(UIItem& item, Camera& camera) : item(item), camera(camera) {}

    bool HasItem() const { return static_cast<bool>(item); }

protected:
    void OnCreate() override;
    void OnLateStep() override;
    // Puts the item back.
    void OnDestroy() override;

private:
    void Mask(Vec2 shareShown);

    Ref<UIItem> item;
    Ref<Camera> camera;
    Pose place;
    Vec3 scale{1};
};

}  // namespace orvale
