#pragma once

#include "runtime/graphics/color.h"
#include "runtime/graphics/stereo_layout.h"
#include "runtime/graphics/texture.h"
#include "runtime/scene/shown_set.h"

namespace orvale {

// One eye's view of the scene.
struct Viewpoint {
    Pose pose;
    // The picture's extent on the plane one metre ahead.
    Rect frustum;
    float nearDistance = 0.05f;
    float farDistance = 1000;
    Color background = kBlack;
    // A view for both eyes counts as the left one's.
    Eye eye = Eye::Left;
};

// Looks along its node's forward axis.
class Camera : public ShownSet<Camera> {
public:
    // The camera that the display shows: of the shown ones without a target, the one shown last.
    static Camera* Main();

    Viewpoint View(float aspect) const;
    // For the display; points are in pixels from its lower left. Side by side, both halves give the same ray.
    Ray ScreenRay(Vec2 point) const;

    // Vertical, in degrees. A headset uses its own.
    float fieldOfView = 60;
    float nearDistance = 0.05f;
    float farDistance = 1000;
    Color background = kBlack;
    // A window shows one half for each eye, for goggles.
    bool sideBySide = false;
    // A texture whose content is a Texture::Target; the camera draws into it in every frame while it is shown.
    TexturePtr target;
};

}  // namespace orvale
