#pragma once

#include <vector>

#include "runtime/graphics/camera.h"
#include "runtime/graphics/draw_layer.h"
#include "runtime/scene/shown_set.h"

namespace orvale {

// Draws the graphics on its node and below it in tree order, leaving out those of a canvas further down. UI lies in
// its nodes' x-y plane and reads correctly from -z.
class Canvas : public ShownSet<Canvas> {
public:
    // A screen canvas belongs on a root at the origin. It keeps that node as large as ScreenSize.
    explicit Canvas(DrawLayer layer = DrawLayer::WorldUi, Space space = Space::World) : layer(layer), space(space) {}

    // The display in the units of a screen canvas: at least 1920 by 1080, whatever its pixels and shape.
    static Vec2 ScreenSize();
    // The ray that meets screen canvases at a point given in pixels from the display's lower left.
    static Ray ScreenRay(Vec2 point);
    // Fills `canvases` with the shown ones: world before screen, then by layer, by sort order, and as they were shown.
    static void InDrawingOrder(std::vector<Canvas*>& canvases);

    Space GetSpace() const { return space; }

    DrawLayer layer;
    int sortOrder = 0;
    // For whatever holds the canvas in front of a camera.
    Ref<Camera> camera;
    float planeDistance = 1;

protected:
    void OnCreate() override;
    void OnPaint(Painter& painter) override;

private:
    void FitScreen();

    Space space;
};

}  // namespace orvale
