/*
 * Finds the display's camera and derives viewpoints and rays from a camera's settings. ScreenRay
 * goes through View, so its rays agree with that frustum.
 */
#include "runtime/graphics/camera.h"

#include <cmath>

#include "runtime/input/input.h"

namespace orvale {

Camera* Camera::Main() {
    const auto found = std::find_if(All().rbegin(), All().rend(), [](const Camera* camera) { return !camera->target; });
    return found == All().rend() ? nullptr : *found;
}

Viewpoint Camera::View(float aspect) const {
    // At 60 degrees the half height is tan(30°), about 0.577; the aspect widens x only.
    const Vec2 half = Vec2(aspect, 1) * std::tan(glm::radians(fieldOfView) / 2);
    return {{GetNode().Position(), GetNode().Rotation()}, {-half, half}, nearDistance, farDistance, background};
}

Ray Camera::ScreenRay(Vec2 point) const {
    Vec2 size = State<Input>().screenSize;
    if (sideBySide) {
        size.x /= 2;
        // On a screen 1280 wide, x = 700 becomes 60 within a half of 640.
        point.x = std::fmod(point.x, size.x);
    }
    const Viewpoint view = View(size.x / size.y);
    return {view.pose.position, view.pose.rotation * glm::normalize(Vec3(view.frustum.At(point / size), 1))};
}

}  // namespace orvale
