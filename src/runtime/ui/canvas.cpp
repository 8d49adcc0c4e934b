/*
 * Fits root screen canvases to the display and ranks canvases for drawing. The size is set at
 * creation and again whenever the canvas itself is painted, so it follows a resized display.
 */
#include "runtime/ui/canvas.h"

#include <algorithm>
#include <tuple>

#include "runtime/input/input.h"
#include "runtime/ui/painter.h"

namespace orvale {

Vec2 Canvas::ScreenSize() {
    const Vec2 pixels = State<Input>().screenSize;
    // The larger ratio keeps both sides at or above their minimum: 1280 by 1024 pixels scale by
    // 1.5 to 1920 by 1536.
    return pixels * std::max(1920 / pixels.x, 1080 / pixels.y);
}

Ray Canvas::ScreenRay(Vec2 point) {
    constexpr float kInFrontOfEverything = -1000;
    return {{(point / State<Input>().screenSize - 0.5f) * ScreenSize(), kInFrontOfEverything}, kForward};
}

void Canvas::InDrawingOrder(std::vector<Canvas*>& canvases) {
    const auto rank = [](const Canvas* canvas) { return std::tuple(canvas->space, canvas->layer, canvas->sortOrder); };
    canvases.clear();
    // The upper bound puts a canvas behind those of equal rank, which keeps their order.
    for (Canvas* canvas : All()) canvases.insert(std::ranges::upper_bound(canvases, rank(canvas), {}, rank), canvas);
}

void Canvas::OnCreate() {
    GetNode().SetSpace(space);
    FitScreen();
}

void Canvas::OnPaint(Painter& painter) {
    if (&painter.GetCanvas() != this) return painter.SkipNode();
    FitScreen();
}

void Canvas::FitScreen() {
    if (space == Space::Screen && !GetNode().Parent()) GetNode().SetSize(ScreenSize());
}

}  // namespace orvale
